// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

int Map::read(std::istream& /*in*/) {
    return 0;
}

int Map::readImage(std::istream& /*in*/) {
    return 0;
}

int Map::readSubImage(std::istream& /*in*/) {
    return 0;
}

int Map::readAnimation(std::istream& /*in*/) {
    return 0;
}

int Map::readDecor(std::istream& /*in*/, std::vector<std::unique_ptr<GphRect>>* /*list*/, double /*depth*/,
                   bool /*drawNow*/) {
    return 0;
}

int Map::readSwitch(std::istream& /*in*/, bool /*noGraphic*/) {
    return 0;
}

int Map::readItem(std::istream& /*in*/) {
    return 0;
}

int Map::readCharacter(std::istream& /*in*/) {
    return 0;
}
