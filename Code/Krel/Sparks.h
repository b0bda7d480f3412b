#pragma once
// The sparks of a knife or bullet striking a wall or an obstacle: 40 small
// yellow sparks thrown back against the projectile's direction, fading
// fast. The map's effect list owns them and deletes them once done.

#include "Base/Gph/GphParticleSystem.h"
#include "Base/Shp/ShpCoord.h"

class Projectile;

class Sparks : public GphParticleSystem {
public:
    // Emits at the projectile, away from its horizontal direction.
    explicit Sparks(const Projectile& projectile);
    // An upward burst of 80 sparks at a point.
    Sparks(double x, double y, double z);
    ~Sparks() override;
    // A copy's particles would be plain rectangles that never fade.
    Sparks(const Sparks&) = delete;

    int update(double seconds) override;
    // No spark left.
    bool isDone() const;
    const ShpCoord& getCentre() const { return m_centre; }

private:
    ShpCoord m_centre;
};
