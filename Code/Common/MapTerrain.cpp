// Bodies come with the class's implementation.
#include "Code/Common/Map.h"

bool Map::collideWithTerrain(double /*x*/, double /*y*/, double /*left*/, double /*right*/, double /*top*/,
                             double /*bottom*/, bool /*ignoreWallsToPlayer*/, bool /*checkWallsToPlayer*/,
                             bool /*canPushObstacles*/, double& /*dx*/, double& /*dy*/) const {
    return false;
}

bool Map::collideWithTerrainAndCharacters(double /*x*/, double /*y*/, double /*left*/, double /*right*/,
                                          double /*top*/, double /*bottom*/, bool /*ignoreWallsToPlayer*/,
                                          bool /*checkWallsToPlayer*/, bool /*canPushObstacles*/,
                                          double& /*dx*/, double& /*dy*/, int& /*contact*/) const {
    return false;
}

bool Map::collideWithBarriers(double /*x*/, double /*y*/, double /*left*/, double /*right*/, double /*top*/,
                              double /*bottom*/, bool /*reportFlatLanding*/, double& /*dx*/,
                              double& /*dy*/) const {
    return false;
}

bool Map::hasClearDropToPlayer(double /*x*/, double /*y*/, double /*left*/, double /*right*/, double /*top*/,
                               double /*bottom*/) const {
    return false;
}

bool Map::landOnFloor(double /*x*/, double /*y*/, double /*bottom*/, double& /*dx*/, double& /*dy*/) const {
    return false;
}

bool Map::hasLineOfSightToPlayer(double /*x*/, double /*y*/, double /*left*/, double /*right*/,
                                 double /*top*/, double /*bottom*/) const {
    return false;
}

void Map::clipToWallsAndCeilings(double /*x*/, double /*y*/, double /*left*/, double /*right*/,
                                 double /*top*/, double /*bottom*/, double& /*dx*/, double& /*dy*/) const {}

bool Map::findCharacterInRange(double /*x*/, double /*y*/, double /*range*/, bool /*facingLeft*/,
                               bool& /*alarm*/) const {
    return false;
}

bool Map::isOtherCharacterInBox(const Character* /*self*/, double /*left*/, double /*right*/, double /*top*/,
                                double /*bottom*/) const {
    return false;
}

void Map::splitWholeSteps(double& /*value*/, double& /*remainder*/) {}

bool Map::supports(const Barrier& /*floor*/, double /*bottom*/, double /*px*/, double /*dx*/) const {
    return false;
}
