// Bodies come with the class's implementation.
#include "Code/Krel/Smoke.h"

Smoke::Smoke(const Sprite& /*at*/) {}

Smoke::~Smoke() = default;

int Smoke::update(double /*seconds*/) {
    return 0;
}

bool Smoke::isDone() const {
    return false;
}
