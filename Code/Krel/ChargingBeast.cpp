/*
 * Carries out one update of a charge: it takes the step that fits, then compares the new position
 * with the player and with m_points to turn back, charge on or stand. State changes go through
 * turnTo, and the points and facing that belong to a turn change only once it succeeds, so a
 * refused turn can be tried again later. The same points are written at the head of the saved
 * record and restored from it.
 */
#include "Code/Krel/ChargingBeast.h"

#include <ostream>

#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/RunStep.h"

namespace CS = CharacterState;

ChargingBeast::ChargingBeast(Map* map, Player* player, int type, double insetX, double insetY, int hitPoints,
                             double walkSpeed, double runSpeed, double nearRange, double sightRange, int state,
                             bool facingLeft, bool ignoresGasCloud, double leftLimit, double rightLimit,
                             const ChargeRules& rules)
    : Character(map, player, type, insetX, insetY, SpriteAnchorBottomMiddle, true, false, hitPoints, walkSpeed,
                runSpeed, nearRange, sightRange, false, 2, 2, state, facingLeft, ignoresGasCloud),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit),
      m_rules(rules) {}

ChargingBeast::~ChargingBeast() = default;

int ChargingBeast::standState(int direction) {
    return direction < 0 ? CS::StandLeft : CS::StandRight;
}

int ChargingBeast::runState(int direction) {
    return direction < 0 ? CS::RunLeft : CS::RunRight;
}

double ChargingBeast::leadingEdge(int direction) const {
    return direction < 0 ? getLeft() : getRight();
}

double ChargingBeast::mapWidth() const {
    return m_map != nullptr ? m_map->width() : 0.0;
}

bool ChargingBeast::tryStep(int direction, double dt, bool moving, double& dx, double& dy) const {
    return RunStep::fits(*this, direction, m_runSpeed * dt, moving, m_leftLimit, m_rightLimit, dx, dy);
}

void ChargingBeast::run(int direction, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    if (!tryStep(direction, dt, true, dx, dy)) {
        if (m_rules.ridesFloorWhenBlocked) {
            RunStep::rideFloor(*this);
        }
        // A turn-back point still ahead may be out of reach behind whatever blocks the step, so
        // the beast turns here instead of waiting for it.
        if (m_points.hasTurnBack() &&
            !ChargePoints::atOrBeyond(leadingEdge(direction), m_points.turnBackX(), direction)) {
            turnBack(direction);
        } else if (turnTo(standState(direction), false) && m_rules.blockedStopClearsPoints) {
            m_points.clear();
        }
        return;
    }
    move(dx, dy, 0.0);
    if (m_player == nullptr) {
        return;
    }
    const double x = getX();
    const double playerX = m_player->getX();
    const double lead = leadingEdge(direction);
    const bool passed = ChargePoints::atOrBeyond(x, playerX, direction) &&
                        (!m_rules.passesOnlyLevelOrBelow || getBottom() <= m_player->getTop());
    // Running right to x 520 past a player at 500, with an overrun of 300, notes 520 and 820 on a
    // wide enough map. While a turn-back point is held, no new pass is noted.
    if (!m_points.hasTurnBack() && passed) {
        m_points.notePass(x, direction, m_rules.overrun, mapWidth());
    } else if (m_points.reachedTurnBack(lead, direction)) {
        turnBack(direction);
    } else if (!m_points.hasTurnBack() && m_points.reachedPass(x, direction)) {
        const bool inFront = direction < 0 ? lead > playerX : lead < playerX;
        const bool closeInHeight = getBottom() < m_player->getTop() + m_rules.chargeOnBelow &&
                                   getTop() > m_player->getBottom() - m_rules.chargeOnAbove;
        if (inFront && closeInHeight) {
            // The state stays running, so the charge goes on until the next pass notes fresh
            // points.
            m_points.clearPass();
        } else if (turnTo(standState(direction), false)) {
            m_points.clearPass();
        }
    }
    if (!m_rules.stopsWhenPlayerDiesBehind) {
        return;
    }
    // The player lies dying behind it: it stands, facing whichever way it
    // faces now (a turn-back in this update has already turned it).
    const bool behind = direction < 0 ? playerX >= x : playerX <= x;
    if (m_player->isDying() && behind && turnTo(m_facingLeft ? CS::StandLeft : CS::StandRight, false)) {
        // Without this, the next run could turn back or stop at points left from this charge.
        m_points.clear();
    }
}

void ChargingBeast::turnBack(int direction) {
    // The pass point is kept, because the run back ends or becomes a new charge there.
    if (turnTo(runState(-direction), true)) {
        m_facingLeft = direction > 0;
        m_points.clearTurnBack();
    }
}

bool ChargingBeast::turnAbout(int direction) {
    if (!turnTo(standState(-direction), true)) {
        return false;
    }
    m_facingLeft = direction > 0;
    return true;
}

void ChargingBeast::sleepWithZs(int ms, double zBeside, double zAbove) {
    showState(m_state, false);
    // With the right edge at 300, a zBeside of -10 puts the Z at 290.
    const double zX = m_state == CS::AsleepLeft ? getLeft() - zBeside : getRight() + zBeside;
    m_sleepZs.count(ms, zX, getY() + zAbove);
}

void ChargingBeast::drawExtras() {
    m_sleepZs.draw();
}

std::ostream& ChargingBeast::writeHead(std::ostream& out, const char* tag) const {
    // A missing point is written as -1, which restorePoints takes as none again.
    return out << tag << ' ' << m_points.turnBackX() << ' ' << m_points.passX() << ' ';
}

void ChargingBeast::restorePoints(double turnBackX, double passX) {
    // Needs the map in place: without one the width is 0, and a point that isn't negative lands on
    // 0.
    m_points.restore(turnBackX, passX, mapWidth());
}
