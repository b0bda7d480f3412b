#pragma once
// One smoke puff of an explosion or, with the flash flag, its bright flash:
// a rectangle textured with "smoke2.pcx" (or "explosion.pcx"), owning its
// texture, drifting at a constant velocity and fading at 0.21 a second.

#include "Base/Gph/GphRect.h"

class ShpCoord;

class SmokeParticle : public GphRect {
public:
    SmokeParticle(double velocityX, double velocityY, double length, double width, const ShpCoord& position,
                  bool flash);
    ~SmokeParticle() override;

    // Moves by the velocity x seconds and fades by the fade rate x seconds.
    void step(double seconds);
    double getVelocityX() const { return m_velocityX; }
    double getVelocityY() const { return m_velocityY; }
    double getFadeRate() const { return m_fadeRate; }
    bool isFlash() const { return m_flash; }

private:
    double m_fadeRate;
    double m_velocityX;
    double m_velocityY;
    bool m_flash;
};
