#pragma once
// The point from which positional sound effects are heard. Only the position
// matters (distance attenuation in SndSoundEffect::setPosition); forward and
// up are kept and reported. One listener per process, made and owned by
// SndManager::listener.

#include "Base/Shp/ShpCoord.h"

class SndListener {
public:
    SndListener();
    virtual ~SndListener() = default;

    void setPosition(const ShpCoord& position) { m_position = position; }
    const ShpCoord* getPosition() const { return &m_position; }
    void setOrientation(const ShpCoord& forward, const ShpCoord& up);
    void getOrientation(ShpCoord& forward, ShpCoord& up) const;

private:
    ShpCoord m_position;
    ShpCoord m_forward;
    ShpCoord m_up;
};
