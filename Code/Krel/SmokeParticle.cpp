/*
 * Gives a rectangle its own picture and, at each step, drifts and fades it. Removing it once faded
 * is left to its owner.
 */
#include "Code/Krel/SmokeParticle.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/GameConstants.h"

namespace {

constexpr float startAlpha = 0.5f;

}  // namespace

SmokeParticle::SmokeParticle(double velocityX, double velocityY, double length, double width,
                             const ShpCoord& position, bool flash)
    : GphRect(length, width, &position, nullptr, false),
      m_picture(std::make_unique<GphAnimatedTexture>(flash ? "explosion.pcx" : "smoke2.pcx", true, false)),
      m_fadeRate(-GameConstants::smokeFadeRate),
      m_velocityX(velocityX),
      m_velocityY(velocityY),
      m_flash(flash) {
    // The base is constructed before m_picture exists, so it starts without a texture and gets it
    // here.
    setTexture(m_picture.get());
    setAlpha(startAlpha);
}

SmokeParticle::~SmokeParticle() = default;

void SmokeParticle::step(double seconds) {
    move(m_velocityX * seconds, m_velocityY * seconds, 0.0);
    // The rate is negative, so adding it lowers the alpha.
    setAlpha(static_cast<float>(getAlpha() + m_fadeRate * seconds));
}
