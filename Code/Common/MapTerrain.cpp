// The questions that objects moving themselves ask the map: may this step be
// taken, where does a falling body land, can the player be seen. A mover
// passes its anchor (x, y), its box edges and its proposed step (dx, dy);
// nx below is x + dx as the step stood when the query began. The queries
// move nothing, keep no state and allocate nothing: each is a scan of the
// lists concerned in list order, and the first deciding barrier, obstacle
// or character ends it.
//
// Every wall in the wall list stops every walker, the obstacle pushers
// included: a pushable obstacle lets a pusher through by the obstacle step,
// which is the only place obstacle walls are looked at (they are never in
// the wall list).
#include <cmath>

#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"

namespace {

// How far a walker keeps its anchor off a wall's face.
constexpr double wallClearance = 20.0;
// How far ahead a floor may lie below the feet and still count as ground
// ahead.
constexpr double groundAheadReach = 50.0;
// Near a floor's end or a wall, how far a walker looks for a comrade in the
// way; before an obstacle's face, the shorter reach.
constexpr double floorEndReach = 120.0;
constexpr double wallCrowdingReach = 120.0;
constexpr double obstacleCrowdingReach = 80.0;
// How far above or below the caller a comrade may stand and still be found.
constexpr double searchHeight = 200.0;

// The rise a mover at t px along a floor expects for a step of dx.
double expectedRise(const Barrier& floor, double t, double dx) {
    return t <= dx ? floor.slope() * t : floor.slope() * dx;
}

// The box (bottom, top) overlaps the barrier's height, edges excluded.
bool overlapsVertically(const Barrier& barrier, double top, double bottom) {
    return bottom < barrier.top() && top > barrier.bottom();
}

// The barrier's width holds nx, edges excluded.
bool holds(const Barrier& barrier, double nx) {
    return barrier.left() < nx && nx < barrier.right();
}

}  // namespace

bool Map::supports(const Barrier& floor, double bottom, double px, double dx) const {
    if (!floor.holdsFeet(px, bottom)) {
        return false;
    }
    const double t = px - floor.left();
    const double surface = floor.surfaceAt(px);
    // A floor that sank under the feet in its last move still holds them.
    return bottom + expectedRise(floor, t, dx) <= surface || bottom - std::fabs(dx) <= surface ||
           bottom - floor.sank() <= surface + Barrier::kFeetTolerance;
}

const Barrier* Map::landOnFirstFloor(double bottom, double px, bool bridgesOnly, double& dx,
                                     double& dy) const {
    for (const auto& floor : m_floors) {
        if (bridgesOnly) {
            const Platform* owner = nullptr;
            for (const auto& platform : m_platforms) {
                if (platform->getFloorBarrier() == floor.get()) {
                    owner = platform.get();
                    break;
                }
            }
            if (owner != nullptr && !owner->isBridge()) {
                continue;
            }
        }
        if (supports(*floor, bottom, px, dx)) {
            dy = floor->surfaceAt(px) - bottom;
            dx += floor->lastMoveX();
            return floor.get();
        }
    }
    return nullptr;
}

bool Map::isWallToPlayer(const Barrier& wall, double x, double top, double bottom) const {
    if (m_player == nullptr) {
        return false;
    }
    const double playerX = m_player->getX();
    const bool between =
        (x < wall.left() && playerX > wall.left()) || (x > wall.right() && playerX < wall.right());
    return between && overlapsVertically(wall, top, bottom);
}

bool Map::isCrowded(double low, bool lowIncluded, double high, bool highIncluded, double top,
                    double bottom) const {
    for (const auto& character : m_characters) {
        if (character->canFly()) {
            continue;
        }
        const double cx = character->getX();
        const double cy = character->getY();
        const bool aboveLow = lowIncluded ? cx >= low : cx > low;
        const bool belowHigh = highIncluded ? cx <= high : cx < high;
        if (aboveLow && belowHigh && bottom <= cy && cy < top) {
            return true;
        }
    }
    return false;
}

bool Map::isStoppedByObstacle(double x, double nx, double top, double bottom, bool movingLeft,
                              bool canPushObstacles, double crowdingReach, double& dx) const {
    bool blocked = false;
    for (const auto& obstacle : m_obstacles) {
        const Barrier* wall = obstacle->getWallBarrier();
        if (wall == nullptr) {
            continue;
        }
        if (holds(*wall, nx) && overlapsVertically(*wall, top, bottom)) {
            const bool inTheWay = movingLeft ? obstacle->getX() < x : obstacle->getX() > x;
            if (inTheWay && !(canPushObstacles && obstacle->isPushable())) {
                dx = 0.0;
                blocked = true;
            }
            break;
        }
        if (crowdingReach <= 0.0 || !overlapsVertically(*wall, top, bottom)) {
            continue;
        }
        if (movingLeft) {
            if (wall->right() < nx && nx < wall->right() + crowdingReach &&
                isCrowded(wall->left(), false, x, false, top, bottom)) {
                dx = 0.0;
                blocked = true;
            }
        } else if (wall->left() - crowdingReach < nx && nx < wall->left() &&
                   isCrowded(x, false, wall->right(), false, top, bottom)) {
            dx = 0.0;
            blocked = true;
        }
    }
    return blocked;
}

bool Map::collideWithTerrain(double x, double /*y*/, double left, double right, double top, double bottom,
                             bool ignoreWallsToPlayer, bool checkWallsToPlayer, bool canPushObstacles,
                             double& dx, double& dy) const {
    const double nx = x + dx;
    if (landOnFirstFloor(bottom, nx, false, dx, dy) == nullptr) {
        return false;
    }
    if (dx == 0.0) {
        return true;
    }
    const bool movingLeft = dx < 0.0;
    const bool wallsToPlayer = checkWallsToPlayer && !ignoreWallsToPlayer;
    bool blocked = false;
    for (const auto& wall : m_walls) {
        if (left + dx < wall->right() && right + dx > wall->left() &&
            overlapsVertically(*wall, top, bottom)) {
            // The first wall in the way decides; a mover whose anchor is
            // already at or past its face goes on.
            if (movingLeft && wall->right() - x < 0.0) {
                dx = wall->right() - x;
                blocked = true;
            } else if (!movingLeft && wall->left() - x > 0.0) {
                dx = wall->left() - x;
                blocked = true;
            }
            break;
        }
        if (wallsToPlayer && isWallToPlayer(*wall, x, top, bottom)) {
            blocked = true;
            break;
        }
    }
    if (!blocked) {
        blocked = isStoppedByObstacle(x, nx, top, bottom, movingLeft, canPushObstacles, 0.0, dx);
    }
    return !blocked;
}

bool Map::collideWithTerrainAndCharacters(double x, double /*y*/, double left, double right, double top,
                                          double bottom, bool ignoreWallsToPlayer, bool checkWallsToPlayer,
                                          bool canPushObstacles, double& dx, double& dy, int& contact) const {
    contact = contactNone;
    const double nx = x + dx;
    // The map's edges.
    if ((dx < 0.0 && left + dx <= 0.0) || (dx > 0.0 && right + dx >= m_width)) {
        dx = 0.0;
        return false;
    }

    // Ground ahead of the leading edge, up to 50 px below the feet.
    bool groundAhead = false;
    if (dx != 0.0) {
        const double lead = dx < 0.0 ? left + dx : right + dx;
        for (const auto& floor : m_floors) {
            if (bottom < floor->bottom() || bottom > floor->top() + groundAheadReach ||
                lead < floor->left() || lead > floor->right()) {
                continue;
            }
            const double t = lead - floor->left();
            const double surface = floor->surfaceAt(lead);
            if (surface + groundAheadReach >= bottom + expectedRise(*floor, t, dx) ||
                surface + groundAheadReach >= bottom - std::fabs(dx)) {
                groundAhead = true;
                break;
            }
        }
    }
    if (!groundAhead) {
        contact = contactNoFloor;
        if (dx == 0.0) {
            return false;
        }
        for (const auto& wall : m_walls) {
            if (holds(*wall, nx) && overlapsVertically(*wall, top, bottom)) {
                dx = dx < 0.0 ? wall->right() - x : wall->left() - x;
                contact = contactWall;
                break;
            }
        }
        return false;
    }

    // The floor under the next position; near its end a comrade standing
    // further on keeps the mover back.
    if (const Barrier* floor = landOnFirstFloor(bottom, nx, false, dx, dy)) {
        if (dx < 0.0 && nx <= floor->left() + floorEndReach &&
            isCrowded(floor->left(), true, x, false, top, bottom)) {
            dx = 0.0;
            return false;
        }
        if (dx > 0.0 && nx >= floor->right() - floorEndReach &&
            isCrowded(x, false, floor->right(), true, top, bottom)) {
            dx = 0.0;
            return false;
        }
    }
    if (dx == 0.0) {
        return true;
    }

    const bool movingLeft = dx < 0.0;
    const bool wallsToPlayer = checkWallsToPlayer && !ignoreWallsToPlayer;
    bool blocked = false;
    for (const auto& wall : m_walls) {
        const bool vertical = overlapsVertically(*wall, top, bottom);
        if (wall->left() - wallClearance < nx && nx < wall->right() + wallClearance && vertical) {
            // The first wall near the next position decides: the mover stops
            // 20 px off its face unless its anchor is already closer.
            const double gap =
                movingLeft ? wall->right() + wallClearance - x : wall->left() - wallClearance - x;
            if (movingLeft ? gap <= 0.0 : gap >= 0.0) {
                dx = gap;
                blocked = true;
                contact = contactWall;
            }
            break;
        }
        if (wallsToPlayer && isWallToPlayer(*wall, x, top, bottom)) {
            blocked = true;
            break;
        }
        if (!vertical) {
            continue;
        }
        if (movingLeft) {
            if (wall->right() < nx && nx < wall->right() + wallCrowdingReach &&
                isCrowded(wall->left(), false, x, false, top, bottom)) {
                dx = 0.0;
                blocked = true;
                break;
            }
        } else if (wall->left() - wallCrowdingReach < nx && nx < wall->left() &&
                   isCrowded(x, false, wall->right(), false, top, bottom)) {
            dx = 0.0;
            blocked = true;
            break;
        }
    }
    if (!blocked) {
        blocked =
            isStoppedByObstacle(x, nx, top, bottom, movingLeft, canPushObstacles, obstacleCrowdingReach, dx);
    }
    return !blocked;
}

bool Map::collideWithBarriers(double x, double /*y*/, double left, double right, double top, double bottom,
                              bool reportFlatLanding, double& dx, double& dy) const {
    const double nx = x + dx;
    if (dy < 0.0) {
        if (const Barrier* floor = landOnFirstFloor(bottom, nx, false, dx, dy)) {
            if (floor->slope() != 0.0 || reportFlatLanding) {
                return false;
            }
            // A level floor ends the fall without the snap; dx keeps the
            // floor's carry.
            dy = 0.0;
        }
    } else if (dy > 0.0) {
        for (const auto& ceiling : m_ceilings) {
            if (top <= ceiling->bottom() && ceiling->bottom() <= top + dy && ceiling->left() <= nx &&
                nx <= ceiling->right()) {
                dy = 0.0;
                break;
            }
        }
    }
    if (dx == 0.0) {
        return true;
    }
    for (const auto& wall : m_walls) {
        const bool vertical = bottom + dy < wall->top() && top + dy > wall->bottom();
        if (!vertical) {
            continue;
        }
        const double face = dx > 0.0 ? wall->left() : wall->right();
        if (left + dx < face && face < right + dx) {
            return false;
        }
    }
    return true;
}

bool Map::hasClearDropToPlayer(double x, double /*y*/, double /*left*/, double /*right*/, double /*top*/,
                               double bottom) const {
    if (m_player == nullptr) {
        return true;
    }
    const double playerTop = m_player->getTop();
    for (const auto& floor : m_floors) {
        if (floor->left() <= x && x <= floor->right() && floor->top() >= playerTop &&
            floor->bottom() <= bottom) {
            return false;
        }
    }
    return true;
}

bool Map::landOnFloor(double x, double /*y*/, double bottom, double& dx, double& dy) const {
    if (dy > 0.0) {
        return false;
    }
    return landOnFirstFloor(bottom, x + dx, true, dx, dy) != nullptr;
}

bool Map::hasLineOfSightToPlayer(double x, double /*y*/, double /*left*/, double /*right*/, double top,
                                 double bottom) const {
    if (m_player == nullptr) {
        return true;
    }
    const double playerX = m_player->getX();
    const double playerTop = m_player->getTop();
    const double playerBottom = m_player->getBottom();
    for (const auto& wall : m_walls) {
        const bool between =
            (x < wall->left() && wall->left() < playerX) || (playerX < wall->right() && wall->right() < x);
        if (between && overlapsVertically(*wall, top, bottom) &&
            overlapsVertically(*wall, playerTop, playerBottom)) {
            return false;
        }
    }
    for (const auto& ceiling : m_ceilings) {
        const bool spans = ceiling->left() <= x && x <= ceiling->right() && ceiling->left() <= playerX &&
                           playerX <= ceiling->right();
        if (!spans) {
            continue;
        }
        if ((ceiling->bottom() < bottom && ceiling->top() >= playerTop) ||
            (ceiling->bottom() < playerBottom && ceiling->top() >= top)) {
            return false;
        }
    }
    return true;
}

void Map::clipToWallsAndCeilings(double x, double /*y*/, double /*left*/, double /*right*/, double top,
                                 double bottom, double& dx, double& dy) const {
    const double nx = x + dx;
    if (dx != 0.0) {
        for (const auto& wall : m_walls) {
            if (holds(*wall, nx) && overlapsVertically(*wall, top, bottom)) {
                if (dx < 0.0 && wall->right() - x < 0.0) {
                    dx = wall->right() - x;
                } else if (dx > 0.0 && wall->left() - x > 0.0) {
                    dx = wall->left() - x;
                }
                break;
            }
        }
    }
    if (dy > 0.0) {
        for (const auto& ceiling : m_ceilings) {
            if (top <= ceiling->bottom() && ceiling->bottom() <= top + dy && ceiling->left() <= nx &&
                nx <= ceiling->right()) {
                dy = 0.0;
                break;
            }
        }
    }
}

bool Map::findCharacterInRange(double x, double y, double range, bool facingLeft, bool& alarm) const {
    for (const auto& character : m_characters) {
        const double cx = character->getX();
        const double cy = character->getY();
        if (cx < x - range || cx > x + range || cy < y - searchHeight || cy > y + searchHeight) {
            continue;
        }
        if (character->isIncapacitated()) {
            // A comrade downed behind the caller raises the alarm; one in
            // front is passed over.
            if ((!facingLeft && cx < x) || (facingLeft && cx > x)) {
                alarm = true;
                return true;
            }
            continue;
        }
        // A comrade showing a reaction picture; one that faces the caller
        // raises the alarm.
        bool found = false;
        for (const auto& reaction : m_reactions) {
            const double rx = reaction->getMadeAtX();
            if (rx == cx && rx != x) {
                found = true;
                if (character->isFacingLeft() != facingLeft) {
                    alarm = true;
                    break;
                }
            }
        }
        if (found) {
            return true;
        }
    }
    return false;
}

bool Map::isOtherCharacterInBox(const Character* self, double left, double right, double top,
                                double bottom) const {
    for (const auto& character : m_characters) {
        if (character.get() == self || character->canFly()) {
            continue;
        }
        const double cx = character->getX();
        const double cy = character->getY();
        if (left <= cx && cx <= right && bottom <= cy && cy < top) {
            return true;
        }
    }
    return false;
}

void Map::splitWholeSteps(double& value, double& remainder) {
    // The whole units are counted in one step rather than one at a time, so
    // that a huge value cannot hold the frame up; a value that is not finite
    // moves nothing and leaves nothing.
    if (!std::isfinite(value)) {
        value = 0.0;
        remainder = 0.0;
        return;
    }
    double count = 0.0;
    if (value > 1.0) {
        count = std::ceil(value) - 1.0;
    } else if (value < -1.0) {
        count = 1.0 - std::ceil(-value);
    }
    remainder = value - count;
    value = count;
}
