// The map's share of the keys: four movement intents that the frame turns
// into walking, using doors and switches and looking, and the launch and cut
// of a jump. The level hands every game key to the player first, so on the
// jump key the player's own handler has already started the jump.
#include "Base/App/SpecialKey.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"

namespace {

// Added to the jump speed at a launch without the shoes.
constexpr double jumpLaunchExtra = 70.0;

}  // namespace

void Map::dismissHint(char /*c*/) {
    if (m_hint != nullptr) {
        m_hint->hide();
        m_hint = nullptr;
    }
}

void Map::onActionDown(int key) {
    // While a hint shows, the first key only takes it away.
    if (m_hint != nullptr) {
        m_hint->hide();
        m_hint = nullptr;
        return;
    }
    if (m_player == nullptr || m_player->isMovingBack() || m_player->isDying() || m_player->isShooting()) {
        return;
    }
    // Up and down (doors, switches, looking) only on firm ground.
    const bool standing =
        !m_player->isThrowing() && !m_player->isJumping() && m_player->getVerticalSpeed() == 0.0;
    switch (key) {
        case SK_CTRL:
            if (!m_player->isThrowing() && m_player->isJumping() && m_player->getVerticalSpeed() == 0.0) {
                m_intentUp = false;
                m_intentDown = false;
                m_player->setVerticalSpeed(m_shoesTimer != 0 ? 2.0 * GameConstants::jumpSpeed
                                                             : GameConstants::jumpSpeed + jumpLaunchExtra);
            }
            break;
        case SK_LEFT:
            m_intentLeft = true;
            m_intentRight = m_intentUp = m_intentDown = false;
            break;
        case SK_RIGHT:
            m_intentRight = true;
            m_intentLeft = m_intentUp = m_intentDown = false;
            break;
        case SK_UP:
            if (standing) {
                m_intentUp = true;
                m_intentLeft = m_intentRight = m_intentDown = false;
            }
            break;
        case SK_DOWN:
            if (standing) {
                m_intentDown = true;
                m_intentLeft = m_intentRight = m_intentUp = false;
            }
            break;
        default:
            break;
    }
}

void Map::onActionUp(int key) {
    // A release while shooting still counts.
    if (m_player == nullptr || m_player->isMovingBack() || m_player->isDying()) {
        return;
    }
    switch (key) {
        case SK_CTRL:
            // Letting go of jump while rising ends the rise at once.
            if (!m_player->isThrowing() && m_player->getVerticalSpeed() > 0.0) {
                m_player->setVerticalSpeed(0.0);
            }
            break;
        case SK_LEFT:
            m_intentLeft = false;
            break;
        case SK_RIGHT:
            m_intentRight = false;
            break;
        case SK_UP:
            m_intentUp = false;
            break;
        case SK_DOWN:
            m_intentDown = false;
            break;
        default:
            break;
    }
}

void Map::pause() {
    resetInput();
    for (const auto& character : m_characters) {
        character->onMapEvent(MapEvent::Paused);
    }
}

void Map::resetInput() {
    m_intentLeft = false;
    m_intentRight = false;
    m_intentUp = false;
    m_intentDown = false;
    for (const auto& obstacle : m_obstacles) {
        obstacle->setPushed(false);
        obstacle->updateSounds();
    }
}
