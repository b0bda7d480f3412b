// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

void Map::update(int /*ms*/) {}

bool Map::updateHintGate() {
    return false;
}

void Map::updateMovingObjects(int /*ms*/, double /*dt*/, double /*g*/) {}

void Map::updateObstacles(double /*dt*/, double /*g*/) {}

void Map::takePlayerBox() {}
