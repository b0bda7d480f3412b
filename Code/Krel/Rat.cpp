/*
 * Runs a rat that patrols between two limits and can be put to sleep. Each update acts on the
 * current state: a walk ends in a stand at a limit or an obstacle, and a stand ends in a walk the
 * other way when the idle timer allows it. Dazed and gassed states both lead into sleep, during
 * which Zs start beside the rat. The animation advances last, whatever the state.
 */
#include "Code/Krel/Rat.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr double insetX = 10.0;
constexpr double insetY = 0.0;
constexpr int hitPoints = 1;
// The rat walks at its run speed.
constexpr double speed = 105.0;
constexpr double range = 250.0;
constexpr int walkFrameMs = 50;
// Where a Z starts: beside the rat's edge, above its feet.
constexpr double zOffsetX = 5.0;
constexpr double zOffsetY = 10.0;

}  // namespace

Rat::Rat(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
         int state, bool facingLeft)
    : Character(map, player, CharacterType::Rat, insetX, insetY, SpriteAnchorBottomMiddle, true, false,
                hitPoints, speed, speed, range, range, false, 2, 2, state, facingLeft, false),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit) {
    makeBody(x, y, z, state, height, width);
    m_ratSound = SndEffectHandle("rat.ogg");
}

Rat::~Rat() = default;

// Dazed states get no entry of their own here, which is why update passes the gassed picture for
// them. Gassed and asleep use the same image file, so falling asleep does not change the look.
void Rat::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("rat_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("rat_faceleft.pcx"));
    addAnimation(CS::RunRight, makeAnimation("rat_walkright", 1, 3, walkFrameMs));
    addAnimation(CS::RunLeft, makeAnimation("rat_walkleft", 1, 3, walkFrameMs));
    addAnimation(CS::GassedRight, makeAnimation("rat_sleepright.pcx"));
    addAnimation(CS::GassedLeft, makeAnimation("rat_sleepleft.pcx"));
    addAnimation(CS::AsleepRight, makeAnimation("rat_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("rat_sleepleft.pcx"));
}

void Rat::update(int ms, double dt) {
    // Runs in every state, so Zs already started go on rising and fading after the rat has left
    // its sleep.
    m_sleepZs.fadeAndRise(dt);
    switch (m_state) {
        case CS::StandLeft:
            if (CreatureBehaviours::takeIdleTurn(m_idleTimer, m_idleDraws, ms, idleTurnDivisor)) {
                // The switch has already chosen its case, so the first step of the walk comes with
                // the next update.
                enterState(CS::RunRight, true);
                faceRight();
            }
            break;
        case CS::StandRight:
            if (CreatureBehaviours::takeIdleTurn(m_idleTimer, m_idleDraws, ms, idleTurnDivisor)) {
                enterState(CS::RunLeft, true);
                faceLeft();
            }
            break;
        case CS::RunLeft:
            walk(-1, dt, CS::StandLeft);
            break;
        case CS::RunRight:
            walk(1, dt, CS::StandRight);
            break;
        case CS::DazedLeft:
        case CS::GassedLeft:
            fallAsleepFrom(CS::GassedLeft);
            break;
        case CS::DazedRight:
        case CS::GassedRight:
            fallAsleepFrom(CS::GassedRight);
            break;
        case CS::AsleepLeft:
            showState(CS::AsleepLeft, false);
            // With the left edge at 200 and the feet at y 50, a Z starts at (195, 60).
            m_sleepZs.count(ms, getLeft() - zOffsetX, getY() + zOffsetY);
            break;
        case CS::AsleepRight:
            showState(CS::AsleepRight, false);
            m_sleepZs.count(ms, getRight() + zOffsetX, getY() + zOffsetY);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

void Rat::walk(int direction, double dt, int standState) {
    double dx = direction * m_runSpeed * dt;
    double dy = 0.0;
    const bool free =
        m_map != nullptr && m_map->collideWithTerrain(getX(), getY(), getLeft(), getRight(), getTop(),
                                                      getBottom(), true, false, false, dx, dy);
    // The edge facing the walk must stay strictly inside its limit. At 105 px/s a 0.02 s step left
    // is -2.1, so with the limit at 100 a left edge at 102 would reach 99.9 and the rat stops at
    // 102. Without a map, free is false and the rat stands at once.
    const bool withinLimit = direction < 0 ? getLeft() + dx > m_leftLimit : getRight() + dx < m_rightLimit;
    if (free && withinLimit) {
        move(dx, dy, 0.0);
        return;
    }
    // The way ends: it stands facing the way it walked.
    enterState(standState, false);
}

// Reached on each update spent dazed or gassed, so the sound plays just once only if fallAsleep
// moves the state on.
void Rat::fallAsleepFrom(int sleepPicture) {
    showState(sleepPicture, false);
    m_ratSound.playAt(getX(), getY());
    fallAsleep();
}

void Rat::drawExtras() {
    m_sleepZs.draw();
}
