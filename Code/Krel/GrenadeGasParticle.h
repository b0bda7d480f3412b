#pragma once
// One puff of a grenade's gas cloud: a rectangle textured with "smoke.pcx",
// owning its texture, drifting and fading like smoke but stopped at the
// map's walls and under its ceilings.

#include <memory>

#include "Base/Gph/GphRect.h"

class GphAnimatedTexture;
class Map;
class ShpCoord;

class GrenadeGasParticle : public GphRect {
public:
    GrenadeGasParticle(Map* map, double velocityX, double velocityY, double length, double width,
                       const ShpCoord& position);
    ~GrenadeGasParticle() override;
    GrenadeGasParticle(const GrenadeGasParticle&) = delete;

    // Moves by the velocity x seconds, first clipped against the map's walls
    // and ceilings, and fades by the fade rate x seconds.
    void step(double seconds);
    double getVelocityX() const { return m_velocityX; }
    double getVelocityY() const { return m_velocityY; }
    double getFadeRate() const { return m_fadeRate; }

private:
    Map* m_map;
    // The rectangle shows it but does not own it.
    std::unique_ptr<GphAnimatedTexture> m_picture;
    double m_fadeRate;
    double m_velocityX;
    double m_velocityY;
};
