// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

void Map::updateCharacters(int /*ms*/, double /*dt*/) {}

void Map::takeCharacterRequests(Character& /*character*/) {}

void Map::updateReactions(int /*ms*/) {}

void Map::updateProjectiles(int /*ms*/, double /*dt*/) {}
