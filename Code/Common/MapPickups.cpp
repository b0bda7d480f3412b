// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

void Map::updatePickups(double /*dt*/) {}

void Map::applyPickUp(Item& /*item*/) {}

void Map::updatePowerUps(int /*ms*/) {}

void Map::updateExits() {}
