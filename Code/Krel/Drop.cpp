/*
 * Runs a two-state cycle. In Rest, update counts the wait, then moves the drop to its spawn point
 * and switches to FlyLeft; there each update makes one fall step until park returns it to Rest.
 * The wait timer matters only in Rest and the vertical speed only in FlyLeft, and both are zeroed
 * at each change of state.
 */
#include "Code/Krel/Drop.h"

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
constexpr double speed = 210.0;

}  // namespace

// The level's timer start is converted once, here. A start of 1000 should fall on frame 35, after
// 1050 ms, so the timer begins at 2040 - 1050 = 990.
Drop::Drop(Map* map, Player* player, double x, double y, double z, double spawnX, double spawnY,
           double timerStart)
    : Character(map, player, CharacterType::Drop, 0.0, 0.0, SpriteAnchorBottomMiddle, true, true, hitPoints,
                speed, speed, 0.0, 0.0, false, 2, 2, CS::Rest, true, true),
      m_spawnX(spawnX),
      m_spawnY(spawnY),
      m_waitTimer(CreatureBehaviours::designFrameStart(timerStart, levelStartPastMs, waitMs)) {
    makeBody(x, y, z, CS::Rest, side, side);
    m_dropSound = SndEffectHandle("drop.ogg");
}

Drop::~Drop() = default;

void Drop::loadAnimations() {
    addAnimation(CS::Rest, CreatureBehaviours::makeAnimation("drop.pcx"));
}

void Drop::update(int ms, double dt) {
    switch (m_state) {
        case CS::Rest:
            showState(CS::Rest, false);
            m_waitTimer += ms;
            if (m_waitTimer >= waitMs) {
                // Both coordinates are set again for each fall, because park has moved the drop
                // below the map.
                setX(m_spawnX);
                setY(m_spawnY);
                m_state = CS::FlyLeft;
                // Time past the wait is dropped, not carried: at 25 ms steps the fall starts at
                // 2050 and the extra 10 ms is lost.
                m_waitTimer = 0.0;
                m_verticalSpeed = 0.0;
                if (m_graphic && m_graphic->isVisible()) {
                    m_dropSound.playAt(getX(), getY());
                }
            }
            break;
        case CS::FlyLeft:
            fall(dt);
            break;
        default:
            break;
    }
}

void Drop::fall(double dt) {
    double dx = 0.0;
    // Uses the speed from before this step's gravity, so the first step of a new fall has a dy of
    // 0 and only gains speed.
    double dy = m_verticalSpeed * dt;
    if (m_map != nullptr && m_map->landOnFloor(getX(), getY(), getBottom(), dx, dy)) {
        park();
        return;
    }
    // Without a map there is no floor and gravity is 0, so the speed stays as it is.
    CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map != nullptr ? m_map->gravity() : 0.0, dt);
    move(0.0, dy, 0.0);
    if (CreatureBehaviours::isLostBelowMap(*this)) {
        // No floor met it: the fall ends as on a landing.
        park();
    }
}

// Landing and falling out of the map both end here. x is left alone, since the next fall sets it.
void Drop::park() {
    m_state = CS::Rest;
    m_waitTimer = 0.0;
    m_verticalSpeed = 0.0;
    setY(parkY);
}

// A waiting drop is hidden by not drawing it. The graphic's own visible flag stays untouched, and
// update reads it to decide whether the sound plays.
void Drop::draw() {
    if (m_state == CS::FlyLeft) {
        Character::draw();
    }
}

int Drop::read(std::istream& in) {
    double verticalSpeed = 0.0;
    double waitTimer = 0.0;
    if (!TagText::readValues(in, verticalSpeed, waitTimer)) {
        KM_LOG("Failed to read drop record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_verticalSpeed = verticalSpeed;
    // Restored as saved, without designFrameStart: the value written was already converted, and
    // converting again could shift the next fall.
    m_waitTimer = waitTimer;
    return 0;
}

int Drop::write(std::ostream& out) {
    out << "<ICICLE> " << m_verticalSpeed << ' ' << m_waitTimer << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</ICICLE>");
}
