// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

Map::PlayerStep Map::updatePlayer(int /*ms*/, double /*dt*/, double /*g*/, double& /*cameraDy*/) {
    return PlayerStep::Normal;
}

void Map::handleUpAction() {}

void Map::createThrownGrenade(double /*g*/) {}
