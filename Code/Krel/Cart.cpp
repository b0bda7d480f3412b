/*
 * Rolls a cart between two limits, with its visibility serving as the on/off switch. Each update
 * first brings the state into line with visibility, then rolls or holds still by that state, then
 * takes the facing from it. This order lets a cart that has just been shown roll in the same
 * update.
 */
#include "Code/Krel/Cart.h"

#include <memory>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
// Its rolling speed.
constexpr double speed = 210.0;
constexpr double range = 250.0;
constexpr int rollFrameMs = 25;

// The wheels turn one way and back: pictures 1, 2, 3, 4, 4, 3, 2, 1.
std::unique_ptr<GphAnimatedTexture> makeRoll() {
    const std::string c1 = "mining_cart1.pcx";
    const std::string c2 = "mining_cart2.pcx";
    const std::string c3 = "mining_cart3.pcx";
    const std::string c4 = "mining_cart4.pcx";
    // Eight frames of 25 ms make a 200 ms cycle, with picture 4 staying up for two frames in the
    // middle.
    return CreatureBehaviours::makeAnimation({c1, c2, c3, c4, c4, c3, c2, c1}, rollFrameMs);
}

}  // namespace

Cart::Cart(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft)
    : Character(map, player, CharacterType::Cart, 0.0, 0.0, SpriteAnchorBottomMiddle, true, true, hitPoints,
                speed, speed, range, range, false, 2, 2, state, facingLeft, false),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit) {
    makeBody(x, y, z, state, side, side);
    // Must match the state: a cart left visible while asleep would be set rolling by its first
    // update.
    setVisible(!isAsleep());
}

Cart::~Cart() = default;

void Cart::loadAnimations() {
    addAnimation(CS::RunRight, makeRoll());
    addAnimation(CS::RunLeft, makeRoll());
    addAnimation(CS::AsleepRight, CreatureBehaviours::makeAnimation("mining_cart1.pcx"));
    addAnimation(CS::AsleepLeft, CreatureBehaviours::makeAnimation("mining_cart1.pcx"));
}

bool Cart::switchTo(int state) {
    // A state without an animation is refused and the current one kept.
    if (findAnimation(state) == nullptr) {
        return false;
    }
    return enterState(state, false);
}

void Cart::update(int ms, double dt) {
    // A switch stops and starts the cart by hiding and showing it.
    if (isVisible()) {
        if (m_state == CS::AsleepLeft) {
            switchTo(CS::RunLeft);
        } else if (m_state == CS::AsleepRight) {
            switchTo(CS::RunRight);
        }
    } else if (m_state == CS::RunLeft) {
        switchTo(CS::AsleepLeft);
    } else if (m_state == CS::RunRight) {
        switchTo(CS::AsleepRight);
    }

    switch (m_state) {
        case CS::RunLeft:
            roll(-1, dt);
            break;
        case CS::RunRight:
            roll(1, dt);
            break;
        case CS::AsleepLeft:
        case CS::AsleepRight:
            showState(m_state, false);
            break;
        default:
            // Dazed: it stays where it is.
            break;
    }
    // Its facing is the way it rolls, also while it stands still.
    if (m_state == CS::RunLeft || m_state == CS::AsleepLeft) {
        // Set after the roll, so a turn at a limit shows in the facing at once. A dazed cart
        // matches neither test and keeps its last facing.
        m_facingLeft = true;
    } else if (m_state == CS::RunRight || m_state == CS::AsleepRight) {
        m_facingLeft = false;
    }
    advanceAnimation(ms);
}

void Cart::roll(int direction, double dt) {
    const double dx = direction * m_runSpeed * dt;
    // Only the leading edge is tested, and strictly. At 210 px/s a 30 ms step is 6.3 px: with the
    // left limit at 100, a left edge at 107 moves to 100.7, while one at 106 would reach 99.7 and
    // turns instead. With zero time dx is 0, so a cart inside its limits stays put.
    const bool insideLimit = direction < 0 ? getLeft() + dx > m_leftLimit : getRight() + dx < m_rightLimit;
    if (insideLimit) {
        showState(m_state, false);
        move(dx, 0.0, 0.0);
        return;
    }
    // At the limit: about turn, without moving this update.
    switchTo(direction < 0 ? CS::RunRight : CS::RunLeft);
}
