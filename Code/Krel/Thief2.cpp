/*
 * Takes the thief through aiming, shooting and running off, handling one state per update. stand
 * counts m_alertTimer up to the aim time and enters the attack state, shoot lets m_gun fire until
 * the burst is full, and the base class's run carries him away. m_deedDone is raised with the last
 * shot and outlasts the counter resets, so a later pass through the same states skips the firing.
 */
#include "Code/Krel/Thief2.h"

#include <ostream>

#include "Base/Gph/GphRect.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

// The player is noticed with his feet at most this far above the thief's.
constexpr double noticeAbove = 1.0;

}  // namespace

Thief2::Thief2(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
               int state, bool facingLeft)
    : RunawayThief(map, player, CharacterType::Thief2, leftLimit, rightLimit, state, facingLeft,
                   &knowsState) {
    makeBody(x, y, z, m_state, side, side);
    if (isAsleep()) {
        vanish();
    }
    m_gun.load();
}

Thief2::~Thief2() = default;

bool Thief2::knowsState(int state) {
    return state == CS::StandLeft || state == CS::StandRight || state == CS::RunLeft ||
           state == CS::RunRight || state == CS::AttackLeft || state == CS::AttackRight ||
           state == CS::DazedLeft || state == CS::DazedRight || state == CS::AsleepLeft ||
           state == CS::AsleepRight;
}

void Thief2::loadAnimations() {
    addCostume(true);
}

void Thief2::update(int ms, double dt) {
    if (isAsleep()) {
        vanish();
        return;
    }
    if (ms <= 0) {
        return;
    }
    switch (m_state) {
        case CS::StandLeft:
        case CS::StandRight:
            stand(ms);
            break;
        case CS::AttackLeft:
        case CS::AttackRight:
            shoot(ms);
            break;
        case CS::RunLeft:
            run(-1, dt);
            break;
        case CS::RunRight:
            run(1, dt);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

void Thief2::stand(int ms) {
    // With his own y at 100, a player at 101 or anywhere lower is noticed, one at 101.5 is not.
    // The picture's visibility is asked here, not the thief's own.
    const bool noticed = m_graphic != nullptr && m_graphic->isVisible() && m_player != nullptr &&
                         m_player->getY() <= getY() + noticeAbove;
    if (m_alertTimer <= 0 && !noticed) {
        return;
    }
    // Once started, the count goes on whatever the player does.
    m_alertTimer += ms;
    if (m_alertTimer >= aimMs) {
        // He aims the way he faces.
        enterState(m_state == CS::StandLeft ? CS::AttackLeft : CS::AttackRight, false);
        m_alertTimer = 0;
    }
}

void Thief2::shoot(int ms) {
    // The second test serves a thief put back home after his run: his shotCount is 0 again, yet he
    // must leave without a shot.
    if (m_gun.shotCount >= shotsPerBurst || m_deedDone) {
        // The burst is over.
        const bool left = m_state == CS::AttackLeft;
        // shotCount stays at 2 and m_alertTimer at 0, so on noticing the player again he aims for
        // another 510 ms and comes back to this branch.
        if (m_player != nullptr && m_player->isDying()) {
            // He waits, picture and counters as they are.
            m_state = left ? CS::StandLeft : CS::StandRight;
            return;
        }
        startRunning(!left);
        m_alertTimer = 0;
        m_gun.shotCount = 0;
        return;
    }
    // fire counts the shot before shotCount is compared. At 30 ms an update the first shot falls
    // in the first one (120 + 30 = 150) and the second five updates later; the burst is found to
    // be over in the update after that.
    if (m_gun.fire(ms, getX(), getY()) && m_gun.shotCount >= shotsPerBurst) {
        m_deedDone = true;
    }
}

int Thief2::write(std::ostream& out) {
    out << "<THIEF2> ";
    return CreatureBehaviours::writeCharacterPart(*this, out, "</THIEF2>");
}
