/*
 * Asks the map about a creature's step and reports or applies the answer. fits only tests and
 * leaves the move to its caller, whereas rideFloor moves the creature itself.
 */
#include "Code/Krel/RunStep.h"

#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"

namespace RunStep {

bool fits(const Character& creature, int direction, double distance, bool moving, double leftLimit,
          double rightLimit, double& dx, double& dy) {
    // dx and dy go to the map as the wanted step and come back adjusted.
    dx = direction * distance;
    dy = 0.0;
    const Map* map = creature.getMap();
    if (map == nullptr) {
        return false;
    }
    const bool landed =
        map->collideWithTerrain(creature.getX(), creature.getY(), creature.getLeft(), creature.getRight(),
                                creature.getTop(), creature.getBottom(), moving, true, false, dx, dy);
    // Tested after the map's answer, since dx may have changed. A left edge at 103 with dx -3
    // lands on a limit of 100 and is refused.
    const bool insideLimit =
        direction < 0 ? creature.getLeft() + dx > leftLimit : creature.getRight() + dx < rightLimit;
    return landed && insideLimit;
}

void rideFloor(Character& creature) {
    double dx = 0.0;
    double dy = 0.0;
    const Map* map = creature.getMap();
    if (map != nullptr &&
        map->collideWithTerrain(creature.getX(), creature.getY(), creature.getLeft(), creature.getRight(),
                                creature.getTop(), creature.getBottom(), true, true, false, dx, dy)) {
        creature.move(dx, dy, 0.0);
    }
}

}  // namespace RunStep
