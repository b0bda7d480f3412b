// Bodies come with the class's implementation.
#include "Code/Krel/SmokeParticle.h"

SmokeParticle::SmokeParticle(double velocityX, double velocityY, double /*length*/, double /*width*/,
                             const ShpCoord& /*position*/, bool flash)
    : m_fadeRate(0.0), m_velocityX(velocityX), m_velocityY(velocityY), m_flash(flash) {}

SmokeParticle::~SmokeParticle() = default;

void SmokeParticle::step(double /*seconds*/) {}
