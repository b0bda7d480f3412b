/*
 * Plays a one-way exit: stand, walk, gone. update picks the step from m_state: watch counts the
 * time on screen and then enters the walk away from the old facing, and walk moves him until the
 * next step would touch the limit, then sets an asleep state, which here stands for gone. No step
 * leads back from there, and draw skips him. The constructor and read both pass the state through
 * takesState, so a record and a saved game alike start him in a state update can carry on from.
 */
#include "Code/Krel/Ego1.h"

#include <istream>
#include <ostream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
constexpr double speed = 210.0;
constexpr double nearRange = 250.0;
constexpr double sightRange = 310.0;
// He walks on one picture; the frame time is that of a walk all the same.
constexpr int walkFrameMs = 25;

bool takesState(int state) {
    switch (state) {
        case CS::StandLeft:
        case CS::StandRight:
        case CS::RunLeft:
        case CS::RunRight:
        case CS::AsleepLeft:
        case CS::AsleepRight:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<GphAnimatedTexture> walkPicture(const char* file) {
    auto animation = CreatureBehaviours::makeAnimation(file);
    animation->setMillisecondsPerFrame(walkFrameMs);
    return animation;
}

}  // namespace

Ego1::Ego1(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft)
    : Character(map, player, CharacterType::Ego1, 0.0, 0.0, SpriteAnchorBottomMiddle, false, true, hitPoints,
                speed, speed, nearRange, sightRange, false, 2, 2,
                settledState(state, facingLeft, &takesState), facingLeft, true),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit) {
    // m_state rather than the state argument: the base was given the settled value, so a state he
    // does not take has been replaced by now.
    makeBody(x, y, z, m_state, side, side);
}

Ego1::~Ego1() = default;

void Ego1::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("scientist_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("scientist_faceleft.pcx"));
    addAnimation(CS::RunRight, walkPicture("scientist_faceright.pcx"));
    addAnimation(CS::RunLeft, walkPicture("scientist_faceleft.pcx"));
}

void Ego1::update(int ms, double dt) {
    switch (m_state) {
        case CS::StandLeft:
            watch(ms, CS::RunRight, false);
            break;
        case CS::StandRight:
            watch(ms, CS::RunLeft, true);
            break;
        case CS::RunLeft:
            walk(-1, dt, CS::AsleepLeft);
            break;
        case CS::RunRight:
            walk(1, dt, CS::AsleepRight);
            break;
        default:
            break;
    }
    // After the switch, so the update in which walk reaches the limit already drops the picture.
    if (isAsleep() && m_graphic) {
        m_graphic->setTexture(nullptr);
    }
    advanceAnimation(ms);
}

void Ego1::watch(int ms, int walkState, bool walkLeft) {
    if (!m_graphic || !m_graphic->isVisible()) {
        // Off screen the time seen is kept.
        return;
    }
    m_seenTimer += ms;
    // With updates of 30 ms the 16th leaves the timer at 480 and returns; the 17th reaches 510 and
    // goes on.
    if (m_seenTimer < seenMs) {
        return;
    }
    // He turns his back on the player and walks off.
    if (findAnimation(walkState) == nullptr) {
        // The timer is not cleared here, so the turn is tried again on the next visible update.
        return;
    }
    enterState(walkState, true);
    m_facingLeft = walkLeft;
    m_seenTimer = 0;
}

void Ego1::walk(int direction, double dt, int goneState) {
    const double dx = direction * m_runSpeed * dt;
    // The leading edge has to stay strictly inside. At 210 px/s and 0.03 s a step is 6.3 px: with
    // the left limit at 100, a left edge at 107 moves to 100.7, and the next update ends the walk.
    const bool withinLimit = direction < 0 ? getLeft() + dx > m_leftLimit : getRight() + dx < m_rightLimit;
    if (withinLimit) {
        move(dx, 0.0, 0.0);
    } else {
        m_state = goneState;
    }
}

void Ego1::draw() {
    if (!isAsleep()) {
        Character::draw();
    }
}

int Ego1::read(std::istream& in) {
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    settleReadState(&takesState);
    return 0;
}

int Ego1::write(std::ostream& out) {
    out << "<EGO1> ";
    return CreatureBehaviours::writeCharacterPart(*this, out, "</EGO1>");
}
