/*
 * Counts how long the thief has been in view, then sends him off and flips the linked switch. In
 * update the standing states add to m_alertTimer, which first raises m_dropFlag for takeDropFlag
 * to collect and then leads to runOff; the running states take steps until the base class makes
 * him vanish. The switch has to be linked before the first mark is reached for a note to be asked
 * for.
 */
#include "Code/Krel/Thief1.h"

#include <ostream>

#include "Base/Gph/GphRect.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Switch.h"

namespace CS = CharacterState;

Thief1::Thief1(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
               int state, bool facingLeft)
    : RunawayThief(map, player, CharacterType::Thief1, leftLimit, rightLimit, state, facingLeft,
                   &knowsState) {
    makeBody(x, y, z, m_state, side, side);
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
    addCostume(false);
}

void Thief1::update(int ms, double dt) {
    // Comes before the zero-time test, so a gone thief is hidden even when no time passes.
    if (isAsleep()) {
        vanish();
        return;
    }
    if (ms <= 0) {
        return;
    }
    switch (m_state) {
        case CS::StandLeft:
        case CS::StandRight: {
            // Only time on screen while visible counts.
            if (m_graphic == nullptr || !m_graphic->isVisible() || !isVisible()) {
                // The timer is paused, not reset: 300 ms in view now and 240 ms later add up to
                // the 540 that starts him.
                break;
            }
            // The old value shows whether this very update crosses the mark, so the flag is raised
            // once: at 40 ms a step, 480 to 520 raises it and 560 runs.
            const int before = m_alertTimer;
            m_alertTimer += ms;
            if (m_alertTimer >= runAfterMs) {
                runOff();
            } else if (before < noteAfterMs && m_alertTimer >= noteAfterMs && m_linkedSwitch != nullptr &&
                       !m_deedDone) {
                m_dropFlag = true;
            }
            break;
        }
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
    // Read before the state changes: StandLeft passes false, so he runs right.
    startRunning(m_state != CS::StandLeft);
    m_alertTimer = 0;
    if (m_linkedSwitch != nullptr && !m_deedDone) {
        m_linkedSwitch->toggle();
    }
    m_deedDone = true;
}

bool Thief1::takeDropFlag() {
    const bool raised = m_dropFlag;
    m_dropFlag = false;
    return raised;
}

void Thief1::setSwitch(Switch* lever) {
    // Null unlinks him; any other switch is not owned and must still exist when he runs.
    m_linkedSwitch = lever;
}

int Thief1::write(std::ostream& out) {
    out << "<THIEF1> ";
    return CreatureBehaviours::writeCharacterPart(*this, out, "</THIEF1>");
}
