#pragma once
// What the two guards that stand between two x limits and charge at the
// player (Thug and Gunner) ask alike about the player and their stretch of
// floor. dir is -1 for the left-facing way, +1 for the right-facing one.
//
//   if (GuardView::isInSight(*this, *m_player, dir, m_sightRange)) { ...alert... }

class Player;
class Sprite;

namespace GuardView {

// The guard's feet at or below the player's top and its top at or above the
// player's feet.
bool isLevelWith(const Sprite& guard, const Sprite& player);
// The player's anchor lies beyond the guard's on the side of dir.
bool isInFront(const Sprite& guard, const Sprite& player, int dir);
// A player who is not dying, level with the guard, in front of it and at
// most sightRange beyond its edge on that side.
bool isInSight(const Sprite& guard, const Player& player, int dir, double sightRange);
// The guard's feet below the player's top + reach and its top above the
// player's feet - reach.
bool isCloseInHeight(const Sprite& guard, const Sprite& player, double reach);
// The leading edge after a step of dx stays strictly inside its limit: the
// left edge above leftLimit going left, the right edge below rightLimit
// going right.
bool isWithinLimit(const Sprite& guard, int dir, double dx, double leftLimit, double rightLimit);
// A charge point read from a saved game: below 0 is none (-1), one beyond
// the map lies on its edge.
double settledPoint(double point, double mapWidth);

}  // namespace GuardView
