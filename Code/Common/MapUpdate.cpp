// The frame of the world: the order of its phases, and the first of them
// (the hint and cut-scene gate, the level's end countdown, platforms,
// hammers, hazards and falling obstacles).
#include "Code/Common/Map.h"

#include <climits>
#include <cmath>

#include "Code/Common/Barrier.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Level.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"

namespace {

// The level ends once the countdown passes this many ms.
constexpr int endCountdownMs = 3000;
// An obstacle rests with its box's bottom this far below its surface.
constexpr double obstacleFootDepth = 10.0;

// A character the obstacle's box holds: its x inside the obstacle's span,
// the two boxes overlapping vertically; only awake, upright ones count.
bool isCaughtBy(const Character& character, double left, double right, double top, double bottom) {
    return !character.isIncapacitated() && !character.isAsleep() && left < character.getX() &&
           character.getX() < right && bottom < character.getTop() && top > character.getBottom();
}

// Top and bottom cut to whole pixels toward zero.
void truncateHeights(Barrier& barrier) {
    barrier.setTop(std::trunc(barrier.top()));
    barrier.setBottom(std::trunc(barrier.bottom()));
}

}  // namespace

void Map::update(int ms) {
    // A step that does not advance time does nothing at all.
    if (ms <= 0) {
        return;
    }
    if (updateHintGate()) {
        return;
    }
    const double dt = ms / 1000.0;
    if (m_endCountdown > 0) {
        m_endCountdown = m_endCountdown > INT_MAX - ms ? INT_MAX : m_endCountdown + ms;
        if (m_endCountdown > endCountdownMs && m_level != nullptr) {
            m_level->complete(m_exitCode);
        }
        return;
    }
    const double g = m_gravity * dt;

    // Phase A: the objects that move by themselves.
    updateMovingObjects(ms, dt, g);
    updateObstacles(dt, g);

    // Phase B: the player.
    double cameraDy = 0.0;
    const PlayerStep outcome = updatePlayer(ms, dt, g, cameraDy);
    if (outcome == PlayerStep::DiedOutOfView) {
        return;
    }
    takePlayerBox();
    if (outcome == PlayerStep::Normal) {
        createThrownGrenade(g);
        // Phase C: the camera and the parallax decor.
        updateCamera(cameraDy, dt);
    }
    if (m_player != nullptr) {
        m_player->update(ms, dt);
    }
    if (outcome == PlayerStep::EnteredDoor) {
        // Another map is current; nothing more happens on this one.
        return;
    }

    // Phase D: characters, their requests, reactions and projectiles.
    updateCharacters(ms, dt);
    updateReactions(ms);
    updateProjectiles(ms, dt);

    // Phase E: pick-ups and power-ups, thrown grenades and effects, exits.
    updatePickups(dt);
    updatePowerUps(ms);
    updateGrenades(ms, dt, g);
    updateEffects(dt);
    updateExits();
    for (const auto& door : m_doors) {
        door->updateLockFrame();
    }
    for (const auto& obstacle : m_obstacles) {
        obstacle->updateSounds();
    }
}

bool Map::updateHintGate() {
    if (m_hint != nullptr) {
        return true;
    }
    if (m_cutScene == nullptr) {
        return false;
    }
    int x = 0;
    int y = 0;
    std::unique_ptr<Hint> picture = m_cutScene->next(x, y);
    if (picture == nullptr) {
        return false;
    }
    Hint& shown = *picture;
    m_popups.push_back(std::move(picture));
    showHint(shown, x, y);
    return true;
}

void Map::updateMovingObjects(int ms, double dt, double /*g*/) {
    // Platforms share their picture through the image table: advancing the
    // first one's animation advances every platform showing that image.
    if (!m_platforms.empty()) {
        m_platforms.front()->animate(ms);
    }
    for (const auto& platform : m_platforms) {
        // A platform records its step as its barriers' last move, which
        // carries what stands on it; one that does not move in this frame
        // (switched off) must not go on carrying by its last step.
        for (Barrier* barrier : {platform->getFloorBarrier(), platform->getCeilingBarrier()}) {
            if (barrier != nullptr) {
                barrier->setLastMove(0.0, 0.0);
            }
        }
        platform->update(dt);
    }
    for (const auto& hammer : m_hammers) {
        hammer->update(ms, dt);
    }
    for (const auto& hazard : m_hazards) {
        hazard->update(ms, dt);
    }
}

void Map::updateObstacles(double dt, double g) {
    for (const auto& entry : m_obstacles) {
        Obstacle& obstacle = *entry;
        obstacle.setPushed(false);
        Barrier* ownFloor = obstacle.getFloorBarrier();
        Barrier* wall = obstacle.getWallBarrier();
        // The push of the previous frame, recorded as the floor's last move.
        double carry = ownFloor != nullptr ? ownFloor->lastMoveX() : 0.0;
        const double speed = obstacle.getFallSpeed();
        if (speed <= 0.0) {
            const double x = obstacle.getX();
            const double left = obstacle.getLeft();
            const double right = obstacle.getRight();
            const double top = obstacle.getTop();
            const double bottom = obstacle.getBottom();
            const double foot = bottom + obstacleFootDepth;
            double dy = speed * dt;
            bool noFloor = true;
            if (const Barrier* support = findObstacleSupport(obstacle, carry)) {
                const double surface = support->surfaceAt(x);
                if (dy < 0.0) {
                    // Landing: one crash, and at most one character dazed.
                    obstacle.playCrashSound();
                    for (const auto& character : m_characters) {
                        if (isCaughtBy(*character, left, right, top, bottom)) {
                            character->setDazed();
                            break;
                        }
                    }
                }
                dy = surface - foot;
                noFloor = false;
            }
            if (noFloor && dy == 0.0) {
                // Support lost: the fall starts, still moving by the last push.
                obstacle.playFallSound();
                obstacle.addFallSpeed(-g);
                dy = obstacle.getFallSpeed() * dt;
            } else if (noFloor) {
                if (obstacle.getFallSpeed() > -GameConstants::maxFallSpeed) {
                    obstacle.addFallSpeed(-g);
                    dy = obstacle.getFallSpeed() * dt;
                }
                carry = 0.0;
            }
            if (noFloor && dy < 0.0) {
                for (const auto& character : m_characters) {
                    if (isCaughtBy(*character, left, right, top, bottom)) {
                        // Struck in the air: the block goes on from almost rest.
                        obstacle.stopFallSound();
                        character->setDazed();
                        obstacle.setFallSpeed(0.0);
                        obstacle.addFallSpeed(-g);
                        dy = obstacle.getFallSpeed() * dt;
                        break;
                    }
                }
            }
            if (!noFloor) {
                carry = 0.0;
                obstacle.setFallSpeed(0.0);
            }
            // The barriers move by the whole pixels the block's y passes, so
            // they stay on whole pixels without drifting from the block.
            const double oldY = obstacle.getY();
            obstacle.move(carry, dy, 0.0);
            const double wholeDy = std::floor(obstacle.getY()) - std::floor(oldY);
            for (Barrier* barrier : {ownFloor, wall}) {
                if (barrier != nullptr) {
                    barrier->move(carry, wholeDy);
                    if (dy != 0.0) {
                        truncateHeights(*barrier);
                    }
                }
            }
        }
        if (ownFloor != nullptr) {
            ownFloor->setLastMove(0.0, 0.0);
        }
    }
}

const Barrier* Map::findObstacleSupport(const Obstacle& obstacle, double carry) const {
    const Barrier* ownFloor = obstacle.getFloorBarrier();
    const double x = obstacle.getX();
    const double foot = obstacle.getBottom() + obstacleFootDepth;
    for (const auto& floor : m_floors) {
        const Barrier& f = *floor;
        if (&f == ownFloor || !f.holdsFeet(x, foot)) {
            continue;
        }
        // Up to 1 px above the surface, or as far as the floor sank under it.
        if (foot + f.slope() * carry - f.sank() <= f.surfaceAt(x) + 1.0) {
            return &f;
        }
    }
    return nullptr;
}

void Map::takePlayerBox() {
    if (m_player == nullptr) {
        return;
    }
    m_playerBox.x = m_player->getX();
    m_playerBox.y = m_player->getY();
    m_playerBox.left = m_player->getLeft();
    m_playerBox.right = m_player->getRight();
    m_playerBox.top = m_player->getTop();
    m_playerBox.bottom = m_player->getBottom();
}
