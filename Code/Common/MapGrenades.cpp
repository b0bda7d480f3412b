// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

void Map::updateGrenades(int /*ms*/, double /*dt*/, double /*g*/) {}

void Map::updateEffects(double /*dt*/) {}

void Map::gasCharacter(Character& /*character*/) {}

void Map::removeReactionsOf(const Character& /*owner*/) {}
