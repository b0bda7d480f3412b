// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

void Map::draw() {}
