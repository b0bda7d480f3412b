// Bodies come with the class's implementation.
#include "Code/Krel/GrenadeGasParticle.h"

GrenadeGasParticle::GrenadeGasParticle(Map* map, double velocityX, double velocityY, double /*length*/,
                                       double /*width*/, const ShpCoord& /*position*/)
    : m_map(map), m_fadeRate(0.0), m_velocityX(velocityX), m_velocityY(velocityY) {}

GrenadeGasParticle::~GrenadeGasParticle() = default;

void GrenadeGasParticle::step(double /*seconds*/) {}
