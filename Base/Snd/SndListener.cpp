/*
 * Stores the hearing position and two direction vectors as given; setOrientation neither
 * normalises them nor checks that they are perpendicular.
 */
#include "Base/Snd/SndListener.h"

SndListener::SndListener() : m_position(0.0, 0.0, 0.0), m_forward(0.0, 0.0, -1.0), m_up(0.0, 1.0, 0.0) {}

void SndListener::setOrientation(const ShpCoord& forward, const ShpCoord& up) {
    m_forward = forward;
    m_up = up;
}

void SndListener::getOrientation(ShpCoord& forward, ShpCoord& up) const {
    forward = m_forward;
    up = m_up;
}
