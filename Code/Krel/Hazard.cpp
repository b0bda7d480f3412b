// Bodies come with the class's implementation.
#include "Code/Krel/Hazard.h"

#include "Base/Gph/GphRect.h"

Hazard::Hazard(Map* map) : m_map(map) {}

Hazard::~Hazard() = default;

int Hazard::readLevel(std::istream& /*in*/) {
    return 0;
}

void Hazard::update(int /*ms*/, double /*dt*/) {}
