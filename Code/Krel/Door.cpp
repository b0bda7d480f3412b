// Bodies come with the class's implementation.
#include "Code/Krel/Door.h"

#include "Base/Gph/GphRect.h"

Door::Door(Map* map) : m_map(map) {}

Door::~Door() = default;

void Door::draw() {}

int Door::read(std::istream& /*in*/) {
    return 0;
}

int Door::write(std::ostream& /*out*/) {
    return 0;
}

int Door::readLevel(std::istream& /*in*/) {
    return 0;
}

void Door::updateLockFrame() {}
