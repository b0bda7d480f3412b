#pragma once
// A projectile that falls under the map's gravity. Its constructor searches
// a launch velocity by simulating throws in steps of stepMs until one meets
// the target's box; without a solution it logs the fact and flies a fallback.
// It is finished (gone, no fading) when it meets a floor, ceiling or wall.

#include "Code/Krel/Projectile.h"

class Map;
class Player;

class Bomb : public Projectile {
public:
    // map and target are not owned.
    Bomb(Map* map, Player* target, double x, double y, int stepMs);

    void update(int ms, double dt) override;

private:
    Map* m_map;
};
