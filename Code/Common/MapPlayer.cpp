// The player step of the map's frame: the hero's movement against the
// barriers and objects (walking, standing, falling, landing, the slide, the
// obstacles it pushes, the Dozers that push it, the hazards that kill it),
// the dying fall, the walk into a door, the launcher recoil, the up action at
// switches and doors, and the grenade the hero throws.
//
// Units: px and px/s, y upward; dt is the frame in seconds and g the speed
// change of one frame's gravity. Every branch reads the player's box once at
// the start of the step and tests against it, even after the displacement
// has changed. The motion reported to the player is px/s, with the hero's
// own part of it across (what a floor carried left out), which the slide on
// slippery floors keeps and brakes.
#include "Code/Common/Map.h"

#include <algorithm>
#include <cmath>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Level.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Switch.h"

namespace {

namespace CS = CharacterState;

// Slack of the ground rule, and of a landing without horizontal intent.
constexpr double floorSlack = 1.0;
// An obstacle rests this far below the surface it stands on.
constexpr double obstacleFootSlack = 10.0;
// How far a Dozer's front may reach past the player's centre and still push.
constexpr double dozerEdgeSlack = 10.0;
// Half width of the strip around the probe in which a hazard kills.
constexpr double hazardHalfWidth = 15.0;
// How far the player rises into a door before the map changes.
constexpr double doorRise = 40.0;
// The dying player is out of view this far below the camera's centre.
constexpr double outOfViewDepth = 1000.0;
// A thrown grenade is a square of this side.
constexpr double grenadeSize = 40.0;
// A launcher shell leaves this far above the player's feet.
constexpr double shellHeight = 50.0;

// The player's box (x the centre, y the feet).
struct Box {
    double x;
    double y;
    double left;
    double right;
    double top;
    double bottom;
};

Box boxOf(const Sprite& sprite) {
    return {sprite.getX(),     sprite.getY(),   sprite.getLeft(),
            sprite.getRight(), sprite.getTop(), sprite.getBottom()};
}

using Barriers = std::vector<std::unique_ptr<Barrier>>;

// What the movement rules look at. The kill is the map's one kill sequence,
// run at the moment a rule finds a killer (the branch then finishes).
struct Scene {
    Map& map;
    void (Map::*kill)();
    Player& player;
    int width;
    const Barriers& walls;
    const Barriers& floors;
    const Barriers& ceilings;
    const std::vector<std::unique_ptr<Obstacle>>& obstacles;
    const std::vector<std::unique_ptr<Hazard>>& hazards;
    const std::vector<std::unique_ptr<Hammer>>& hammers;
    const std::vector<std::unique_ptr<Character>>& characters;
};

bool overlapsVertically(const Barrier& barrier, const Box& box) {
    return box.bottom < barrier.top() && box.top > barrier.bottom();
}

// The first wall that holds p and overlaps the box vertically; its left
// edge counts as inside only when leftInclusive.
const Barrier* findWall(const Barriers& walls, const Box& box, double p, bool leftInclusive) {
    for (const auto& wall : walls) {
        const bool afterLeft = leftInclusive ? wall->left() <= p : wall->left() < p;
        if (afterLeft && p < wall->right() && overlapsVertically(*wall, box)) {
            return wall.get();
        }
    }
    return nullptr;
}

// The first obstacle whose wall barrier holds p (strictly) and overlaps the
// box vertically. An obstacle without a wall barrier neither blocks nor is
// pushed.
Obstacle* findObstacle(const std::vector<std::unique_ptr<Obstacle>>& obstacles, const Box& box, double p) {
    for (const auto& obstacle : obstacles) {
        const Barrier* wall = obstacle->getWallBarrier();
        if (wall != nullptr && wall->left() < p && p < wall->right() && overlapsVertically(*wall, box)) {
            return obstacle.get();
        }
    }
    return nullptr;
}

// Moves an obstacle sideways with its barriers.
void shiftObstacle(Obstacle& obstacle, double dx) {
    obstacle.move(dx, 0.0, 0.0);
    if (Barrier* floor = obstacle.getFloorBarrier()) {
        floor->move(dx, 0.0);
    }
    if (Barrier* wall = obstacle.getWallBarrier()) {
        wall->move(dx, 0.0);
    }
}

bool isAwake(const Character& character) {
    return !character.isIncapacitated() && !character.isAsleep();
}

// A live Dozer with its centre inside the box and overlapping it vertically.
bool isDozerAgainst(const Character& character, const Box& box) {
    return character.getType() == CharacterType::Dozer && isAwake(character) && box.left < character.getX() &&
           character.getX() < box.right && character.getTop() > box.bottom && character.getBottom() < box.top;
}

// Whether a Dozer's push that would put the player's centre at p meets a
// wall or an obstacle.
bool isDozerPushBlocked(const Scene& scene, const Box& box, double p) {
    return findWall(scene.walls, box, p, false) != nullptr ||
           findObstacle(scene.obstacles, box, p) != nullptr;
}

// A harmful hazard in the strip around p between the player's feet and top.
// A hammer's hazard is harmless while the hammer is hidden.
bool touchesHazard(const Scene& scene, const Box& box, double p) {
    for (const auto& hazard : scene.hazards) {
        if (!(hazard->getRight() > p - hazardHalfWidth && hazard->getLeft() < p + hazardHalfWidth &&
              hazard->getTop() > box.bottom && hazard->getBottom() < box.top)) {
            continue;
        }
        bool harmless = false;
        for (const auto& hammer : scene.hammers) {
            if (hammer->getHazard() == hazard.get() && !hammer->isVisible()) {
                harmless = true;
                break;
            }
        }
        if (!harmless) {
            return true;
        }
    }
    return false;
}

// The hazard test of every branch that moves the player: a harmful hazard
// at the probe kills, and so does a fall out of the map.
void testHazards(Scene& scene, const Box& box, double p) {
    if (touchesHazard(scene, box, p) || Map::hasFallenOut(box.top)) {
        (scene.map.*scene.kill)();
    }
}

// The ground rule: the first floor holding the feet at the probe whose
// surface (with 1 px of slack) is not below where the feet would be after
// following its slope, or that carried the player down in its last move.
const Barrier* findGroundFloor(const Barriers& floors, const Box& box, double p, double dx) {
    for (const auto& floor : floors) {
        if (!floor->holdsFeet(p, box.bottom)) {
            continue;
        }
        const double surface = floor->surfaceAt(p);
        if (surface + floorSlack >= box.bottom + floor->slope() * dx ||
            (floor->lastMoveY() != 0.0 && surface + floorSlack >= box.bottom + floor->lastMoveY())) {
            return floor.get();
        }
    }
    return nullptr;
}

// The airborne rule: ceilings while rising (the lowest one crossed stops
// the player), a landing while falling, then one gravity step. slack is the
// landing's tolerance above the surface.
void applyAirborneRule(Scene& scene, const Box& box, double p, double slack, double dt, double g,
                       double& dy) {
    Player& player = scene.player;
    if (player.getVerticalSpeed() > 0.0) {
        for (const auto& ceiling : scene.ceilings) {
            if (ceiling->bottom() >= box.top && ceiling->bottom() <= box.top + dy && ceiling->left() <= p &&
                p <= ceiling->right()) {
                player.setVerticalSpeed(g);
                dy = ceiling->bottom() - box.top;
            }
        }
    }
    if (player.getVerticalSpeed() <= 0.0) {
        const double feet = box.bottom + dy;
        for (const auto& floor : scene.floors) {
            if (!floor->holdsFeet(p, feet)) {
                continue;
            }
            const double surface = floor->surfaceAt(p);
            if (feet <= surface + slack && surface - box.bottom <= GameConstants::maxFallSpeed * dt) {
                player.land();
                player.setVerticalSpeed(g);
                dy = surface - box.bottom;
                break;
            }
        }
    }
    if (player.getVerticalSpeed() > -GameConstants::maxFallSpeed) {
        player.addVerticalSpeed(-g);
    }
}

// Dozers running at a walking player push it back (a later one overrides an
// earlier one); a push into a wall or an obstacle turns the Dozer instead. A
// Dozer pushes while its blade is past the player's centre and its own
// centre is not: met head-on, the two close by both their steps in a frame,
// and a window measured from the probe (10 px less the walk's step) would let
// a long frame carry the player through the machine.
void applyDozerPushWhileWalking(Scene& scene, const Box& box, double nx, bool left, double dt, double& dx) {
    for (const auto& character : scene.characters) {
        if (!isDozerAgainst(*character, box)) {
            continue;
        }
        const double middle = character->getX();
        const bool pushes = left ? character->getState() == CS::RunRight &&
                                       (middle < box.x || character->getRight() < nx + dozerEdgeSlack)
                                 : character->getState() == CS::RunLeft &&
                                       (middle > box.x || character->getLeft() > nx - dozerEdgeSlack);
        if (!pushes) {
            continue;
        }
        dx = (left ? 1.0 : -1.0) * character->getWalkSpeed() * dt;
        if (isDozerPushBlocked(scene, box, box.x + dx)) {
            dx = 0.0;
            character->setState(left ? CS::RunLeft : CS::RunRight);
        }
    }
}

// Dozers running into a player that stands still push it along.
void applyDozerPushWhileStanding(Scene& scene, const Box& box, double dt, double& dx) {
    for (const auto& character : scene.characters) {
        if (!isDozerAgainst(*character, box)) {
            continue;
        }
        const int state = character->getState();
        const double speed = character->getWalkSpeed() * dt;
        const double push = state == CS::RunRight ? speed : state == CS::RunLeft ? -speed : 0.0;
        const bool pushes = (box.x + dozerEdgeSlack > character->getRight() && push > 0.0) ||
                            (box.x - dozerEdgeSlack < character->getLeft() && push < 0.0);
        if (!pushes) {
            continue;
        }
        dx = push;
        if (isDozerPushBlocked(scene, box, box.x + dx)) {
            dx = 0.0;
            character->setState(state == CS::RunLeft ? CS::RunRight : CS::RunLeft);
        }
    }
}

// The obstacle a walking player meets at the probe: a fixed one stops the
// player at its near edge; a pushable one moves with the player unless a
// wall (then the two pass each other), an awake character or another
// obstacle stops it.
void pushObstacle(Scene& scene, const Box& box, double nx, bool left, double& dx) {
    Obstacle* obstacle = findObstacle(scene.obstacles, box, nx);
    if (obstacle == nullptr) {
        return;
    }
    const double oLeft = obstacle->getLeft();
    const double oRight = obstacle->getRight();
    const double oTop = obstacle->getTop();
    const double oBottom = obstacle->getBottom();
    if (!obstacle->isPushable()) {
        dx = left ? oRight - box.x : oLeft - box.x;
        return;
    }
    const double ox = obstacle->getX() + dx;
    bool blocked = false;
    for (const auto& wall : scene.walls) {
        if (wall->left() < ox && ox < wall->right() && oBottom + obstacleFootSlack < wall->top() &&
            oTop > wall->bottom()) {
            shiftObstacle(*obstacle, left ? box.x - oLeft : box.x - oRight);
            dx = left ? oLeft - box.left : oRight - box.right;
            blocked = true;
            break;
        }
    }
    for (const auto& character : scene.characters) {
        if (isAwake(*character) && character->getLeft() < ox && ox < character->getRight() &&
            character->getTop() > oBottom + obstacleFootSlack && character->getBottom() < oTop) {
            dx = 0.0;
            blocked = true;
            break;
        }
    }
    // A block never slides into another: its leading edge stops where the
    // other's wall begins, whether that one could be pushed or not, and the
    // player with it. The one it stands on lies outside the slack at its
    // foot; one that rests on it (told by the floor it stands on, since it
    // sinks into this one's top and may overhang its edge) rides along.
    if (!blocked) {
        const double lead = (left ? oLeft : oRight) + dx;
        const Barrier* ownFloor = obstacle->getFloorBarrier();
        for (const auto& other : scene.obstacles) {
            const Barrier* wall = other->getWallBarrier();
            if (other.get() == obstacle || wall == nullptr ||
                !(wall->left() < lead && lead < wall->right()) ||
                !(oBottom + obstacleFootSlack < wall->top() && oTop > wall->bottom())) {
                continue;
            }
            const Barrier* floor = other->getFloorBarrier();
            if (ownFloor != nullptr && scene.map.findObstacleSupport(
                                           *other, floor != nullptr ? floor->lastMoveX() : 0.0) == ownFloor) {
                continue;
            }
            dx = left ? std::min(0.0, wall->right() - oLeft) : std::max(0.0, wall->left() - oRight);
            // Right against it, the push is blocked: no push this frame.
            blocked = dx == 0.0;
            break;
        }
    }
    if (!blocked) {
        obstacle->setPushed(true);
        shiftObstacle(*obstacle, dx);
    }
}

// Walking left or right; returns the frame's vertical displacement.
double walk(Scene& scene, const Box& box, bool left, double dt, double g) {
    Player& player = scene.player;
    double dx = (left ? -1.0 : 1.0) * GameConstants::walkSpeed * dt;
    if (player.isThrowing() && player.getState() != (left ? CS::JumpThrowLeft : CS::JumpThrowRight)) {
        dx = 0.0;
    }
    double dy = player.getVerticalSpeed() * dt;
    const double nx = box.x + dx;
    const double halfWidth = player.getHalfWidth();
    if (left ? box.x <= halfWidth : box.x >= scene.width - halfWidth) {
        dx = 0.0;
    }
    applyDozerPushWhileWalking(scene, box, nx, left, dt, dx);
    double carried = 0.0;
    if (player.isJumping() || player.isAirborne()) {
        applyAirborneRule(scene, box, nx, 0.0, dt, g, dy);
    } else if (dy == 0.0) {
        if (const Barrier* floor = findGroundFloor(scene.floors, box, nx, dx)) {
            dy = floor->surfaceAt(nx) - box.bottom;
            carried = floor->lastMoveX();
            dx += carried;
        } else {
            player.startJump();
        }
    }
    if (dx != 0.0) {
        if (const Barrier* wall = findWall(scene.walls, box, nx, !left)) {
            dx = left ? wall->right() - box.x : wall->left() - box.x;
        }
    }
    testHazards(scene, box, nx);
    pushObstacle(scene, box, nx, left, dx);
    player.move(dx, dy, 0.0);
    player.setVelocity(dx / dt, dy / dt, (dx - carried) / dt);
    return dy;
}

// No horizontal intent: falling, or standing (carried by a moving floor,
// sliding on a slippery one, pushed by a Dozer); returns the vertical
// displacement.
double standOrFall(Scene& scene, const Box& box, double dt, double g) {
    Player& player = scene.player;
    if (player.isJumping() || player.isAirborne()) {
        double dy = player.getVerticalSpeed() * dt;
        applyAirborneRule(scene, box, box.x, floorSlack, dt, g, dy);
        testHazards(scene, box, box.x);
        player.move(0.0, dy, 0.0);
        player.setVelocity(0.0, dy / dt, 0.0);
        return dy;
    }
    double dx = 0.0;
    double dy = 0.0;
    double carried = 0.0;
    if (const Barrier* floor = findGroundFloor(scene.floors, box, box.x, 0.0)) {
        dy = floor->surfaceAt(box.x) - box.bottom;
        carried = floor->lastMoveX();
        dx = carried;
        // A slippery floor keeps the hero's own speed over it, braked by
        // slideBraking px/s every second, so a slide goes as far whatever
        // the steps; the step that would brake it past rest ends it.
        const double kept = player.getSlideSpeed();
        const double left = std::fabs(kept) - GameConstants::slideBraking * dt;
        if (floor->isSlippery() && left > 0.0) {
            dx += std::copysign(left, kept) * dt;
        }
    } else {
        player.startJump();
    }
    applyDozerPushWhileStanding(scene, box, dt, dx);
    if (dx != 0.0) {
        if (const Barrier* wall = findWall(scene.walls, box, box.x + dx, true)) {
            dx = dx > 0.0 ? wall->left() - box.x : wall->right() - box.x;
        }
    }
    if (const Obstacle* obstacle = findObstacle(scene.obstacles, box, box.x)) {
        dx = dx > 0.0 ? obstacle->getLeft() - box.x : obstacle->getRight() - box.x;
    }
    testHazards(scene, box, box.x);
    player.move(dx, dy, 0.0);
    player.setVelocity(dx / dt, dy / dt, (dx - carried) / dt);
    return dy;
}

// The launcher recoil pushes the player away from where it faces until a
// wall or a sloped floor ends the shot early; returns the vertical
// displacement.
double recoil(Scene& scene, const Box& box, double dt) {
    Player& player = scene.player;
    const bool facingLeft = player.isFacingLeft();
    double dx = (facingLeft ? 1.0 : -1.0) * GameConstants::projectileSpeed * dt;
    double dy = 0.0;
    double p = box.x + dx;
    if (const Barrier* wall = findWall(scene.walls, box, p, false)) {
        dx = facingLeft ? wall->left() - box.x : wall->right() - box.x;
        p = box.x + dx;
        player.finishShot();
    }
    for (const auto& floor : scene.floors) {
        if (floor->holdsFeet(p, box.bottom) && floor->slope() != 0.0 && box.bottom <= floor->surfaceAt(p)) {
            player.finishShot();
            dy = floor->surfaceAt(p) - box.bottom;
            break;
        }
    }
    testHazards(scene, box, p);
    player.move(dx, dy, 0.0);
    player.setVelocity(dx / dt, dy / dt, dx / dt);
    return dy;
}

GphCamera* windowCamera() {
    GphWindow* window = GphWindow::getInstance();
    return window != nullptr ? window->getCamera() : nullptr;
}

}  // namespace

Map::PlayerStep Map::updatePlayer(int ms, double dt, double g, double& cameraDy) {
    cameraDy = 0.0;
    if (ms <= 0 || m_player == nullptr) {
        return PlayerStep::Normal;
    }
    Player& player = *m_player;
    const Box box = boxOf(player);
    GphCamera* camera = windowCamera();

    if (player.isDying()) {
        // Through everything, until out of view below the camera or out of
        // the map (which also ends a fall with no camera to go by).
        const double dy = player.getVerticalSpeed() * dt;
        if (player.getVerticalSpeed() > -GameConstants::maxFallSpeed) {
            player.addVerticalSpeed(-g);
        }
        const bool outOfView = camera != nullptr && camera->getPosition()->y() - outOfViewDepth > box.top;
        if (outOfView || hasFallenOut(box.top)) {
            if (camera != nullptr) {
                m_rememberedCameraX = camera->getPosition()->x();
                m_rememberedCameraY = camera->getPosition()->y();
            }
            player.loseLife();
            if (m_level != nullptr) {
                m_level->playerDied();
            }
            return PlayerStep::DiedOutOfView;
        }
        player.move(0.0, dy, 0.0);
        return PlayerStep::Dying;
    }

    if (player.isMovingBack()) {
        if (m_doorEntered == nullptr) {
            // The door is gone (a saved game whose door was not found
            // again): the walk ends where the player stands.
            player.stand();
            m_moveBackStartY = 0.0;
        } else {
            player.move(0.0, GameConstants::moveBackSpeed * dt, 0.0);
            if (m_moveBackStartY + doorRise > box.y) {
                return PlayerStep::Normal;
            }
            player.stand();
            if (camera != nullptr) {
                m_rememberedCameraX = camera->getPosition()->x();
                m_rememberedCameraY = camera->getPosition()->y();
            }
            const Door& door = *m_doorEntered;
            const int destination = door.getDestinationMap();
            const double destinationX = door.getDestinationX();
            const double destinationY = door.getDestinationY();
            m_moveBackStartY = 0.0;
            m_doorEntered = nullptr;
            if (m_level != nullptr) {
                m_level->switchMap(destination, destinationX, destinationY, m_xRayTimer, m_shoesTimer,
                                   m_armorTimer, m_phoneTimer, m_launcherTimer);
            }
            return PlayerStep::EnteredDoor;
        }
    }

    Scene scene{*this,      &Map::killPlayer, player,    m_width,   m_walls,     m_floors,
                m_ceilings, m_obstacles,      m_hazards, m_hammers, m_characters};
    if (player.isShooting()) {
        cameraDy = recoil(scene, box, dt);
        return PlayerStep::Normal;
    }
    // A launcher shot fired in a jump clears the jump flag, and a jump
    // launched by the key never set the airborne one: a player still moving
    // vertically is in the air all the same, under gravity, floors and
    // ceilings (without this he would glide on through them).
    if (!player.isJumping() && !player.isAirborne() && player.getVerticalSpeed() != 0.0) {
        player.startJump();
    }
    if (m_intentUp) {
        handleUpAction();
    }
    if (m_intentLeft && !player.isFlippingSwitch()) {
        cameraDy = walk(scene, box, true, dt, g);
    } else if (m_intentRight && !player.isFlippingSwitch()) {
        cameraDy = walk(scene, box, false, dt, g);
    } else {
        cameraDy = standOrFall(scene, box, dt, g);
    }
    return PlayerStep::Normal;
}

void Map::handleUpAction() {
    if (m_player == nullptr) {
        return;
    }
    Player& player = *m_player;
    const double x = player.getX();
    const double y = player.getY();
    const double top = player.getTop();
    const double bottom = player.getBottom();
    for (const auto& lever : m_switches) {
        if (lever->getLeft() <= x && x <= lever->getRight() &&
            lever->getTop() >= y + player.getHalfHeight() && lever->getBottom() <= top) {
            player.startFlipSwitch();
            lever->toggle();
            m_intentUp = false;
            return;
        }
    }
    // Every door at the player is tried in turn; with overlapping doors the
    // last one decides.
    for (const auto& door : m_doors) {
        if (!door->isEnterable() || !(door->getLeft() <= x && x <= door->getRight() &&
                                      door->getTop() >= bottom && door->getBottom() <= top)) {
            continue;
        }
        if (door->isLocked()) {
            player.startFlipSwitch();
            m_intentUp = false;
            playAtCamera(m_lockedSound);
            continue;
        }
        bool barred = false;
        for (const auto& obstacle : m_obstacles) {
            if (door->getRight() > obstacle->getLeft() && door->getLeft() < obstacle->getRight() &&
                door->getBottom() < obstacle->getTop() && door->getTop() > obstacle->getBottom()) {
                barred = true;
                break;
            }
        }
        if (barred) {
            continue;
        }
        if (GphCamera* camera = windowCamera()) {
            camera->setLocked(false);
        }
        player.startMoveBack();
        player.setX(door->getX());
        m_moveBackStartY = y;
        m_doorEntered = door.get();
    }
}

void Map::createThrownGrenade(double g) {
    if (m_player == nullptr || !m_player->takeProjectileRequest()) {
        return;
    }
    Player& player = *m_player;
    const Box box = boxOf(player);
    const bool armed = player.isArmed();
    auto grenade = std::make_unique<Grenade>();
    grenade->setPosition(box.x, armed ? box.bottom + shellHeight : box.top, DrawDepth::thrownGrenades);
    grenade->setSize(grenadeSize, grenadeSize, true);
    grenade->setVelocityY(armed ? 0.0 : player.getThrowVelocityY());
    grenade->setVelocityX(player.getThrowVelocityX());
    // A hand grenade is lobbed and can be picked up again; a shell is not.
    grenade->setLobbed(!armed);
    for (const auto& ceiling : m_ceilings) {
        if (ceiling->bottom() <= grenade->getTop() && ceiling->top() >= grenade->getBottom() &&
            ceiling->left() <= grenade->getRight() && ceiling->right() >= grenade->getLeft()) {
            grenade->setVelocityY(g);
            grenade->move(0.0, ceiling->bottom() - grenade->getTop() - 1.0, 0.0);
            break;
        }
    }
    m_grenades.push_back(std::move(grenade));
}
