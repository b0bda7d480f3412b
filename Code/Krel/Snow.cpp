// Bodies come with the class's implementation.
#include "Code/Krel/Snow.h"

Snow::Snow(Map* map, double depth) : m_map(map), m_depth(depth) {}

Snow::~Snow() = default;

int Snow::render() {
    return 0;
}

int Snow::update(double /*seconds*/) {
    return 0;
}
