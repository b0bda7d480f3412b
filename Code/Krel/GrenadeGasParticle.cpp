/*
 * Carries one smoke rectangle along its velocity and thins it out. Each step asks the map to
 * shorten the movement before the rectangle moves, then lowers the alpha.
 */
#include "Code/Krel/GrenadeGasParticle.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"

namespace {

constexpr float startAlpha = 0.5f;

}  // namespace

GrenadeGasParticle::GrenadeGasParticle(Map* map, double velocityX, double velocityY, double length,
                                       double width, const ShpCoord& position)
    : GphRect(length, width, &position, nullptr, false),
      m_map(map),
      m_picture(std::make_unique<GphAnimatedTexture>("smoke.pcx", true, false)),
      m_fadeRate(-GameConstants::smokeFadeRate),
      m_velocityX(velocityX),
      m_velocityY(velocityY) {
    setTexture(m_picture.get());
    setAlpha(startAlpha);
}

GrenadeGasParticle::~GrenadeGasParticle() = default;

void GrenadeGasParticle::step(double seconds) {
    double dx = m_velocityX * seconds;
    double dy = m_velocityY * seconds;
    if (m_map != nullptr) {
        const double x = m_position.x();
        const double y = m_position.y();
        // dx and dy go in as the wished step and come back cut to what fits; the edges are the
        // centre plus and minus the half sizes.
        m_map->clipToWallsAndCeilings(x, y, x - getHalfLength(), x + getHalfLength(), y + getHalfWidth(),
                                      y - getHalfWidth(), dx, dy);
    }
    move(dx, dy, 0.0);
    // The rate is stored negated, so adding it lowers the alpha from its start at 0.5.
    setAlpha(static_cast<float>(getAlpha() + m_fadeRate * seconds));
}
