#pragma once
// One smoke puff of an explosion or, with the flash flag, its bright flash:
// a rectangle textured with "smoke2.pcx" (or "explosion.pcx"), owning its
// texture, drifting at a constant velocity and fading at 0.21 a second.

#include <memory>

#include "Base/Gph/GphRect.h"

class GphAnimatedTexture;
class ShpCoord;

class SmokeParticle : public GphRect {
public:
    // Alpha 0.5; the flash's owner sets its alpha itself.
    SmokeParticle(double velocityX, double velocityY, double length, double width, const ShpCoord& position,
                  bool flash);
    ~SmokeParticle() override;
    SmokeParticle(const SmokeParticle&) = delete;

    // Moves by the velocity x seconds and fades by the fade rate x seconds.
    void step(double seconds);
    double getVelocityX() const { return m_velocityX; }
    double getVelocityY() const { return m_velocityY; }
    double getFadeRate() const { return m_fadeRate; }
    bool isFlash() const { return m_flash; }

private:
    // The rectangle shows it but does not own it.
    std::unique_ptr<GphAnimatedTexture> m_picture;
    double m_fadeRate;
    double m_velocityX;
    double m_velocityY;
    bool m_flash;
};
