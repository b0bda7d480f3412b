/*
 * Notes, tests and restores the two points of a charge, with the points computed here clamped to
 * the map.
 */
#include "Code/Krel/ChargePoints.h"

#include <algorithm>

// A negative width counts as 0, since std::clamp needs an upper bound no smaller than its lower
// one.
double ChargePoints::onMap(double x, double width) {
    return std::clamp(x, 0.0, std::max(width, 0.0));
}

void ChargePoints::notePass(double x, int direction, double overrun, double width) {
    m_turnBackX = onMap(x + direction * overrun, width);
    m_passX = onMap(x, width);
}

bool ChargePoints::reachedTurnBack(double leadingEdge, int direction) const {
    return hasTurnBack() && atOrBeyond(leadingEdge, m_turnBackX, direction);
}

bool ChargePoints::reachedPass(double x, int direction) const {
    return hasPass() && atOrBeyond(x, m_passX, direction);
}

void ChargePoints::restore(double turnBackX, double passX, double width) {
    m_turnBackX = turnBackX < 0.0 ? none : onMap(turnBackX, width);
    m_passX = passX < 0.0 ? none : onMap(passX, width);
}
