// Bodies come with the class's implementation.
#include "Code/Krel/GrenadeGas.h"

GrenadeGas::GrenadeGas(Map* map, const Sprite& /*at*/) : m_map(map) {}

GrenadeGas::~GrenadeGas() = default;

int GrenadeGas::update(double /*seconds*/) {
    return 0;
}

bool GrenadeGas::isFinished() const {
    return false;
}
