/*
 * Lets a seated figure leave the map by rising out of it. Outside code sets the launched flag;
 * update turns it into FlyLeft, shows or hides the attached sprites by it, and has rise move the
 * chair at a speed that changes from step to step. Past goneHeight he falls asleep, which here
 * means gone: the picture is dropped and draw skips him. The rise speed is saved ahead of the
 * character block.
 */
#include "Code/Krel/Ego2.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
constexpr double speed = 0.0;
constexpr double range = 250.0;
// A figure of the story: neither idle turns nor walks of its own.
constexpr int idleTurn = 4;
constexpr int wanderMode = 4;
constexpr int riseFrameMs = 25;
// The chair gains this share of the map's gravity.
constexpr double liftShare = 0.5;

bool takesState(int state) {
    switch (state) {
        case CS::StandLeft:
        case CS::StandRight:
        case CS::FlyLeft:
        case CS::AsleepLeft:
        case CS::AsleepRight:
            return true;
        default:
            return false;
    }
}

}  // namespace

Ego2::Ego2(Map* map, Player* player, double x, double y, double z, int state, bool facingLeft,
           const std::string& text1, const std::string& text2, const std::string& text3)
    : Character(map, player, CharacterType::Ego2, 0.0, 0.0, SpriteAnchorBottomMiddle, false, true, hitPoints,
                speed, speed, range, range, false, idleTurn, wanderMode,
                settledState(state, facingLeft, &takesState), facingLeft, false),
      m_text1(text1),
      m_text2(text2),
      m_text3(text3) {
    // Height comes before width here: the box is 200 high and 100 wide.
    makeBody(x, y, z, m_state, height, width);
}

Ego2::~Ego2() = default;

void Ego2::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("scientist_chair.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("scientist_chair.pcx"));
    // FlyLeft is the one rising state, so it serves a chair facing either way.
    addAnimation(CS::FlyLeft, makeAnimation("scientist_chair", 2, 3, riseFrameMs));
}

void Ego2::update(int ms, double dt) {
    // The flag forces the state on every update, so the asleep test is what keeps a gone chair
    // from taking off again.
    if (m_launched && !isAsleep()) {
        m_state = CS::FlyLeft;
    }
    // Follows the flag, not the state: a chair loaded in mid-rise goes on rising with these
    // hidden. The list must hold live, non-null sprites.
    for (Sprite* sprite : m_attachedSprites) {
        sprite->setVisible(m_launched);
    }
    switch (m_state) {
        case CS::FlyLeft:
            showState(CS::FlyLeft, false);
            rise(dt);
            break;
        default:
            break;
    }
    if (isAsleep() && m_graphic) {
        m_graphic->setTexture(nullptr);
    }
    advanceAnimation(ms);
}

void Ego2::rise(double dt) {
    // Tested before the step, so the chair still makes the step that carries it past 2400 and is
    // gone on the next update.
    if (getY() > goneHeight) {
        // Gone above the map, for good.
        fallAsleep();
        return;
    }
    // The step uses the speed from before this update's gain: -105 over 0.03 s moves -3.15. With a
    // gravity of 1000 the gain is then 0.5 * 1000 * 0.03 = 15, which leaves -90 for the next step.
    const double dy = m_riseSpeed * dt;
    if (m_riseSpeed < topSpeed) {
        m_riseSpeed += liftShare * (m_map != nullptr ? m_map->gravity() : 0.0) * dt;
    }
    move(0.0, dy, 0.0);
}

void Ego2::draw() {
    if (!isAsleep()) {
        Character::draw();
    }
}

int Ego2::read(std::istream& in) {
    // Read into a local, so a failure here or in the character block leaves m_riseSpeed as it was.
    double riseSpeed = 0.0;
    if (!TagText::readValue(in, riseSpeed)) {
        KM_LOG("Failed to read scientist record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    // The chair only ever speeds up from its launch speed: a slower one
    // would sink for ever instead of leaving the map.
    m_riseSpeed = std::max(riseSpeed, launchSpeed);
    settleReadState(&takesState);
    return 0;
}

int Ego2::write(std::ostream& out) {
    out << "<EGO2> " << m_riseSpeed << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</EGO2>");
}
