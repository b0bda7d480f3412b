/*
 * Colours a spark at full alpha, then drifts and fades it at each step.
 */
#include "Code/Krel/SparkParticle.h"

#include "Base/Shp/ShpCoord.h"
#include "Code/Common/GameConstants.h"

SparkParticle::SparkParticle(double velocityX, double velocityY, double length, double width,
                             const ShpCoord& position)
    : GphRect(length, width, &position, nullptr, false),
      m_fadeRate(-GameConstants::sparkFadeRate),
      m_velocityX(velocityX),
      m_velocityY(velocityY) {
    setColor(1.0f, 0.8f, 0.0f);
    setAlpha(1.0f);
}

SparkParticle::~SparkParticle() = default;

void SparkParticle::step(double seconds) {
    move(m_velocityX * seconds, m_velocityY * seconds, 0.0);
    // The rate is negative: at -1.8, a step of 0.1 s takes the alpha from 1.0 to 0.82.
    setAlpha(static_cast<float>(getAlpha() + m_fadeRate * seconds));
}
