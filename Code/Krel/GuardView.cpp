/*
 * Compares the edges and anchors of a guard and the player, with y growing upwards, and keeps no
 * state of its own.
 */
#include "Code/Krel/GuardView.h"

#include <algorithm>

#include "Base/App/Sprite.h"
#include "Code/Krel/Player.h"

namespace GuardView {

bool isLevelWith(const Sprite& guard, const Sprite& player) {
    return guard.getBottom() <= player.getTop() && guard.getTop() >= player.getBottom();
}

bool isInFront(const Sprite& guard, const Sprite& player, int dir) {
    return dir < 0 ? player.getX() < guard.getX() : player.getX() > guard.getX();
}

bool isInSight(const Sprite& guard, const Player& player, int dir, double sightRange) {
    if (player.isDying() || !isLevelWith(guard, player) || !isInFront(guard, player, dir)) {
        return false;
    }
    const double playerX = player.getX();
    // Measured from the guard's edge to the player's anchor: with the left edge at 500 and a range
    // of 300, x 200 is seen and 199 is not.
    return dir < 0 ? playerX >= guard.getLeft() - sightRange : playerX <= guard.getRight() + sightRange;
}

bool isCloseInHeight(const Sprite& guard, const Sprite& player, double reach) {
    return guard.getBottom() < player.getTop() + reach && guard.getTop() > player.getBottom() - reach;
}

bool isWithinLimit(const Sprite& guard, int dir, double dx, double leftLimit, double rightLimit) {
    // Landing on the limit is refused: a left edge at 110 with dx -10 does not pass a limit of
    // 100.
    return dir < 0 ? guard.getLeft() + dx > leftLimit : guard.getRight() + dx < rightLimit;
}

double settledPoint(double point, double mapWidth) {
    if (point < 0.0) {
        return -1.0;
    }
    return std::min(point, mapWidth);
}

}  // namespace GuardView
