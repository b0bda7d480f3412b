#pragma once
// What the three thieves (Thief1, Thief2, Thief3) share: the costume's
// pictures, the box and speeds they hand to the Character base, and the
// step a running thief asks of the map. Each thief is a kind of its own deriving from
// Character; these are the pieces they repeat.
//
//   double dx, dy; int contact;
//   const bool free = ThiefBehaviours::probeStep(*this, -1, dt, true, dx, dy, contact);
//   if (free && ThiefBehaviours::staysWithin(*this, -1, dx, m_leftLimit, m_rightLimit)) move(dx, dy, 0.0);

#include <memory>

class Character;
class GphAnimatedTexture;

namespace ThiefBehaviours {

// The box and picture: 100 by 100, bottom-anchored.
inline constexpr double side = 100.0;
inline constexpr double speed = 210.0;
inline constexpr double nearRange = 250.0;
inline constexpr double sightRange = 310.0;
inline constexpr int runFrameMs = 50;
// A timer read from a saved game is held to 0 .. this (an hour).
inline constexpr int savedTimerCapMs = 3600000;
// The idle-turn and wander values every thief passes (none reads them).
inline constexpr int idleTurn = 2;
inline constexpr int wanderMode = 2;

// The costume's animation of a state: standing (1, 2), running (6, 7, ten
// frames of 50 ms) and shooting (14, 15); null for any other state.
std::unique_ptr<GphAnimatedTexture> makeAnimation(int state);

// A step of the thief's run speed for dt to the left (direction -1) or the
// right (+1), asked of Map::collideWithTerrainAndCharacters with the flags
// moving, towards the player, no push. dx, dy and contact come back as the
// map left them; true when there is floor ahead and nothing in the way.
// Nothing moves.
bool probeStep(const Character& thief, int direction, double dt, bool moving, double& dx, double& dy,
               int& contact);
// The leading edge stays strictly inside its limit after a step of dx: the
// left edge above leftLimit going left, the right edge below rightLimit
// going right.
bool staysWithin(const Character& thief, int direction, double dx, double leftLimit, double rightLimit);

// State 6 or 7.
bool isRunState(int state);

// The standing state of a facing: 1 facing left, 2 facing right. A thief
// whose level record or saved game gives a state it has no use for stands
// in its facing instead.
int standingState(bool facingLeft);

}  // namespace ThiefBehaviours
