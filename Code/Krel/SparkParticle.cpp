// Bodies come with the class's implementation.
#include "Code/Krel/SparkParticle.h"

SparkParticle::SparkParticle(double velocityX, double velocityY, double /*length*/, double /*width*/,
                             const ShpCoord& /*position*/)
    : m_fadeRate(0.0), m_velocityX(velocityX), m_velocityY(velocityY) {}

SparkParticle::~SparkParticle() = default;

void SparkParticle::step(double /*seconds*/) {}
