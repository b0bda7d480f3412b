#include "Code/Krel/Thief1.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Switch.h"
#include "Code/Krel/ThiefBehaviours.h"

namespace CS = CharacterState;
namespace TB = ThiefBehaviours;

namespace {

constexpr int hitPoints = 1;

}  // namespace

Thief1::Thief1(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
               int state, bool facingLeft)
    : Character(map, player, CharacterType::Thief1, 0.0, 0.0, SpriteAnchorBottomMiddle, false, true,
                hitPoints, TB::speed, TB::speed, TB::nearRange, TB::sightRange, false, TB::idleTurn,
                TB::wanderMode, knowsState(state) ? state : TB::standingState(facingLeft), facingLeft, true),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit),
      m_madeFacingLeft(facingLeft) {
    setAnchor(SpriteAnchorBottomMiddle);
    loadAnimations();
    // The box is set before the body is made so that the body takes its
    // size from it.
    setSize(TB::side, TB::side, true);
    createGraphic(x, y, z, findAnimation(m_state));
    setPosition(x, y, z);
    if (isAsleep()) {
        vanish();
    }
}

Thief1::~Thief1() = default;

bool Thief1::knowsState(int state) {
    return state == CS::StandLeft || state == CS::StandRight || state == CS::RunLeft ||
           state == CS::RunRight || state == CS::DazedLeft || state == CS::DazedRight ||
           state == CS::AsleepLeft || state == CS::AsleepRight;
}

void Thief1::loadAnimations() {
    for (int state : {CS::StandLeft, CS::StandRight, CS::RunLeft, CS::RunRight}) {
        addAnimation(state, TB::makeAnimation(state));
    }
}

void Thief1::update(int ms, double dt) {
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
            // Only time on screen while visible counts.
            if (m_graphic == nullptr || !m_graphic->isVisible() || !isVisible()) {
                break;
            }
            m_alertTimer += ms;
            if (m_alertTimer > runAfterMs) {
                runOff();
            } else if (m_alertTimer > noteAfterMs) {
                if (m_linkedSwitch != nullptr && !m_hasRun) {
                    m_dropFlag = true;
                }
                // The next update that counts starts the run.
                m_alertTimer = runAfterMs + 1;
            }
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

void Thief1::runOff() {
    if (m_state == CS::StandLeft) {
        enterState(CS::RunRight, true);
        faceRight();
    } else {
        enterState(CS::RunLeft, true);
        faceLeft();
    }
    m_alertTimer = 0;
    if (m_linkedSwitch != nullptr && !m_hasRun) {
        m_linkedSwitch->toggle();
    }
    m_hasRun = true;
}

void Thief1::run(int direction, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = 0;
    const bool free = TB::probeStep(*this, direction, dt, true, dx, dy, contact);
    if (free && TB::staysWithin(*this, direction, dx, m_leftLimit, m_rightLimit)) {
        move(dx, dy, 0.0);
        return;
    }
    // Set directly: he has left, not fallen asleep (hit points and depth
    // stay).
    m_state = direction < 0 ? CS::AsleepLeft : CS::AsleepRight;
    vanish();
}

void Thief1::vanish() {
    if (m_graphic) {
        m_graphic->setTexture(nullptr);
    }
    // Nobody stands where he was.
    setCanFly(true);
    m_hasRun = true;
}

void Thief1::draw() {
    if (!isAsleep() && isVisible()) {
        Character::draw();
    }
}

bool Thief1::takeDropFlag() {
    const bool raised = m_dropFlag;
    m_dropFlag = false;
    return raised;
}

void Thief1::setSwitch(Switch* lever) {
    m_linkedSwitch = lever;
}

int Thief1::read(std::istream& in) {
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_hitPoints = std::clamp(m_hitPoints, 0, hitPoints);
    if (!knowsState(m_state)) {
        enterState(TB::standingState(m_facingLeft), false);
    }
    if (m_state == CS::RunLeft || m_state == CS::RunRight) {
        m_hasRun = true;
    } else if (isAsleep()) {
        vanish();
    } else if (m_facingLeft != m_madeFacingLeft && !TB::isRunState(m_homeState)) {
        // Only his run turns him: the map put him back home after it.
        m_hasRun = true;
    }
    return 0;
}

int Thief1::write(std::ostream& out) {
    out << "<THIEF1> ";
    return CreatureBehaviours::writeCharacterPart(*this, out, "</THIEF1>");
}
