#include "Code/Krel/Thief2.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/ThiefBehaviours.h"

namespace CS = CharacterState;
namespace TB = ThiefBehaviours;

namespace {

constexpr int hitPoints = 1;
// The player is noticed with his feet at most this far above the thief's.
constexpr double noticeAbove = 1.0;

}  // namespace

Thief2::Thief2(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
               int state, bool facingLeft)
    : Character(map, player, CharacterType::Thief2, 0.0, 0.0, SpriteAnchorBottomMiddle, false, true,
                hitPoints, TB::speed, TB::speed, TB::nearRange, TB::sightRange, false, TB::idleTurn,
                TB::wanderMode, knowsState(state) ? state : TB::standingState(facingLeft), facingLeft, true),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit),
      m_madeFacingLeft(facingLeft) {
    setAnchor(SpriteAnchorBottomMiddle);
    loadAnimations();
    setSize(TB::side, TB::side, true);
    createGraphic(x, y, z, findAnimation(m_state));
    setPosition(x, y, z);
    if (isAsleep()) {
        vanish();
    }
    m_gunSound = SndEffectHandle("gun.ogg");
}

Thief2::~Thief2() = default;

bool Thief2::knowsState(int state) {
    return state == CS::StandLeft || state == CS::StandRight || state == CS::RunLeft ||
           state == CS::RunRight || state == CS::AttackLeft || state == CS::AttackRight ||
           state == CS::DazedLeft || state == CS::DazedRight || state == CS::AsleepLeft ||
           state == CS::AsleepRight;
}

void Thief2::loadAnimations() {
    for (int state :
         {CS::StandLeft, CS::StandRight, CS::RunLeft, CS::RunRight, CS::AttackLeft, CS::AttackRight}) {
        addAnimation(state, TB::makeAnimation(state));
    }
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
    const bool noticed = m_graphic != nullptr && m_graphic->isVisible() && m_player != nullptr &&
                         m_player->getY() <= getY() + noticeAbove;
    if (m_alertTimer <= 0 && !noticed) {
        return;
    }
    // Once started, the count goes on whatever the player does.
    m_alertTimer += ms;
    if (m_alertTimer > aimMs) {
        // He aims the way he faces.
        enterState(m_state == CS::StandLeft ? CS::AttackLeft : CS::AttackRight, false);
        m_alertTimer = 0;
    }
}

void Thief2::shoot(int ms) {
    if (m_shotCount >= shotsPerBurst || m_burstFired) {
        // The burst is over.
        const bool left = m_state == CS::AttackLeft;
        if (m_player != nullptr && m_player->isDying()) {
            // He waits, picture and counters as they are.
            m_state = left ? CS::StandLeft : CS::StandRight;
            return;
        }
        if (left) {
            enterState(CS::RunRight, true);
            faceRight();
        } else {
            enterState(CS::RunLeft, true);
            faceLeft();
        }
        m_alertTimer = 0;
        m_shotCount = 0;
        return;
    }
    if (m_fireTimer >= shotIntervalMs) {
        m_fireFlag = true;
        m_gunSound.playAt(getX(), getY());
        m_fireTimer = 0;
        ++m_shotCount;
        if (m_shotCount >= shotsPerBurst) {
            m_burstFired = true;
        }
    } else {
        m_fireTimer += ms;
    }
}

void Thief2::run(int direction, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = 0;
    const bool free = TB::probeStep(*this, direction, dt, true, dx, dy, contact);
    if (free && TB::staysWithin(*this, direction, dx, m_leftLimit, m_rightLimit)) {
        move(dx, dy, 0.0);
        return;
    }
    m_state = direction < 0 ? CS::AsleepLeft : CS::AsleepRight;
    vanish();
}

void Thief2::vanish() {
    if (m_graphic) {
        m_graphic->setTexture(nullptr);
    }
    setCanFly(true);
    m_burstFired = true;
}

void Thief2::draw() {
    if (!isAsleep() && isVisible()) {
        Character::draw();
    }
}

bool Thief2::takeFireFlag() {
    const bool raised = m_fireFlag;
    m_fireFlag = false;
    return raised;
}

int Thief2::read(std::istream& in) {
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_hitPoints = std::clamp(m_hitPoints, 0, hitPoints);
    if (!knowsState(m_state)) {
        enterState(TB::standingState(m_facingLeft), false);
    }
    if (m_state == CS::RunLeft || m_state == CS::RunRight) {
        m_burstFired = true;
    } else if (isAsleep()) {
        vanish();
    } else if (m_facingLeft != m_madeFacingLeft && !TB::isRunState(m_homeState)) {
        // Only running off turns him: the map put him back home after his
        // burst.
        m_burstFired = true;
    }
    return 0;
}

int Thief2::write(std::ostream& out) {
    out << "<THIEF2> ";
    return CreatureBehaviours::writeCharacterPart(*this, out, "</THIEF2>");
}
