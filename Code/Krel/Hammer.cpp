// Bodies come with the class's implementation.
#include "Code/Krel/Hammer.h"

#include "Base/Gph/GphRect.h"
#include "Code/Krel/Hazard.h"

Hammer::Hammer(Map* map) : m_map(map) {}

Hammer::~Hammer() = default;

int Hammer::read(std::istream& /*in*/) {
    return 0;
}

int Hammer::write(std::ostream& /*out*/) {
    return 0;
}

int Hammer::readLevel(std::istream& /*in*/) {
    return 0;
}

void Hammer::update(int /*ms*/, double /*dt*/) {}

void Hammer::setHazard(std::unique_ptr<Hazard> /*hazard*/) {}

std::unique_ptr<Hazard> Hammer::takeHazard() {
    return nullptr;
}
