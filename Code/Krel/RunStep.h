#pragma once
// The run step of the creatures that charge between two x limits (the
// giant, the goat, the wolf): the map is asked with the step the creature
// wants, and the step fits when the map finds floor under it and nothing in
// the way and the leading edge stays strictly inside the creature's limit.
// A running creature asks with moving set; a standing one probes without,
// which also counts a wall between it and the player as in the way.
//
//   double dx, dy;
//   if (RunStep::fits(*this, -1, m_runSpeed * dt, true, m_leftLimit, m_rightLimit, dx, dy)) move(dx, dy,
//   0.0); else RunStep::rideFloor(*this);

class Character;

namespace RunStep {

// direction -1 (left) or +1 (right); distance the step's length. dx and dy
// receive the step as the map left it (the ride on a moving floor
// included); false without a map.
bool fits(const Character& creature, int direction, double distance, bool moving, double leftLimit,
          double rightLimit, double& dx, double& dy);

// Where a step did not fit: the creature takes no step of its own and is
// only carried by the moving floor under it, when that ride is free.
void rideFloor(Character& creature);

}  // namespace RunStep
