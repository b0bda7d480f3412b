// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

void Map::dismissHint(char /*c*/) {}

void Map::onActionDown(int /*key*/) {}

void Map::onActionUp(int /*key*/) {}

void Map::pause() {}

void Map::resetInput() {}
