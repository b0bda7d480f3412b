// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

void Map::initCamera(double /*x*/, double /*y*/) {}

void Map::enter(double /*x*/, double /*y*/, int /*xRayMs*/, int /*shoesMs*/, int /*armorMs*/, int /*phoneMs*/,
                int /*launcherMs*/) {}

void Map::findDoorAtPlayer() {}

bool Map::isSnowBlockedAt(const GphRect& /*flake*/) const {
    return false;
}

void Map::updateCamera(double /*playerDy*/, double /*dt*/) {}

void Map::shiftDecor(double /*dx*/, double /*dy*/) {}

void Map::moveParallax(double /*cameraDx*/, double /*cameraDy*/) {}

void Map::rebuildSnow() {}
