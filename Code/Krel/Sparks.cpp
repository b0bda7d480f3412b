// Bodies come with the class's implementation.
#include "Code/Krel/Sparks.h"

Sparks::Sparks(const Projectile& /*projectile*/) {}

Sparks::Sparks(double x, double y, double z) : m_centre(x, y, z) {}

Sparks::~Sparks() = default;

int Sparks::update(double /*seconds*/) {
    return 0;
}

bool Sparks::isDone() const {
    return false;
}
