#pragma once
// One spark of a knife or bullet striking a wall: an untextured yellow
// rectangle drifting at a constant velocity and fading at 1.8 a second.

#include "Base/Gph/GphRect.h"

class ShpCoord;

class SparkParticle : public GphRect {
public:
    SparkParticle(double velocityX, double velocityY, double length, double width, const ShpCoord& position);
    ~SparkParticle() override;

    void setFadeRate(double perSecond) { m_fadeRate = perSecond; }
    // Moves by the velocity x seconds and fades by the fade rate x seconds.
    void step(double seconds);
    double getVelocityX() const { return m_velocityX; }
    double getVelocityY() const { return m_velocityY; }
    double getFadeRate() const { return m_fadeRate; }

private:
    double m_fadeRate;
    double m_velocityX;
    double m_velocityY;
};
