#pragma once
// A projectile that falls under the map's gravity. Its constructor searches
// a launch velocity by judging throws flown in steps of stepMs (its own
// motion in update, worked out in closed form step by step, so the search
// costs about as much at any step) until one meets the target's box; without
// a solution it logs the fact and flies a fallback.
// It is finished (gone, no fading) when it meets a floor, ceiling or wall.
//
// The search tries the vertical speeds 0, 105, ... 525 and for each the
// horizontal speeds 840, 834.75, ... down to the last above 35 (toward the
// target). Each throw is judged over at most trialSpanSeconds; a throw that
// has not met the target by then is a miss, and only the steps in which the
// bomb can be within the target's sides are looked at, so the search ends
// after a bounded amount of work whatever the gravity, the target's motion
// or the step (a step below 1 ms is taken as 1 ms). The target's run is
// predicted from its speed in the step just played.

#include "Code/Krel/Projectile.h"

class Map;
class Player;

class Bomb : public Projectile {
public:
    static constexpr double trialSpanSeconds = 5.0;

    // map and target are not owned. Without a target the bomb just drops;
    // without a map it has no gravity and meets no terrain.
    Bomb(Map* map, Player* target, double x, double y, int stepMs);

    // Falls under the map's gravity (down to -840 px/s); a floor, ceiling or
    // wall in the way finishes it where it is.
    void update(int ms, double dt) override;

private:
    // Sets the launch velocity toward the target; false when no simulated
    // throw met it.
    bool aim(const Player& target, int stepMs);

    Map* m_map;
};
