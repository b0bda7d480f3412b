// The middle of the frame's last stretch: grenades the player has thrown fly
// against the map's edges and barriers, bounce or burst into gas and hit
// characters; gas clouds put the characters they drift over to sleep; the
// snow and every effect are advanced, and finished effects deleted.
#include "Code/Common/Map.h"

#include <algorithm>

#include "Base/Gph/GphParticleSystem.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/GrenadeGas.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Sparks.h"

namespace {

// A grenade bursts on a floor whose surface its bottom would pass by at
// most this much in one frame; deeper, it falls through.
constexpr double floorCatchDepth = 40.0;
// A lobbed grenade keeps three quarters of its speed off a wall:
// vx = -dx * wallBounce / ms.
constexpr double wallBounce = 750.0;
// The helicopter's windshield, from its x and its bottom edge.
constexpr double windshieldLeft = -10.0;
constexpr double windshieldRight = 70.0;
constexpr double windshieldLow = 60.0;
constexpr double windshieldHigh = 145.0;
// A gas cloud reaches this far above and below its centre, and a rat this
// much beyond each side of its box.
constexpr double gasReach = 50.0;
constexpr double ratGasReach = 10.0;

// Gassed (39, 40) or asleep (41, 42): a grenade flies through.
bool isDownedForGrenades(int state) {
    return state >= CharacterState::GassedLeft && state <= CharacterState::AsleepRight;
}

}  // namespace

void Map::updateGrenades(int ms, double dt, double g) {
    for (std::size_t i = 0; i < m_grenades.size();) {
        Grenade& grenade = *m_grenades[i];
        const auto removeGrenade = [this, i]() {
            m_grenades.erase(m_grenades.begin() + static_cast<std::ptrdiff_t>(i));
        };
        const auto burst = [this, &grenade, &removeGrenade]() {
            m_effects.push_back(std::make_unique<GrenadeGas>(this, grenade));
            removeGrenade();
        };
        const bool lobbed = grenade.isLobbed();
        const double x = grenade.getX();
        double dx = grenade.getVelocityX() * dt;
        double dy = grenade.getVelocityY() * dt;

        // The map's sides stop it.
        if (grenade.getLeft() + dx < 0.0) {
            dx = -grenade.getLeft();
            grenade.setVelocityX(0.0);
        } else if (grenade.getRight() + dx > m_width) {
            dx = m_width - grenade.getRight();
            grenade.setVelocityX(0.0);
        }

        if (dy > 0.0) {
            // Rising: every ceiling crossed is tried, so the lowest decides.
            const double top = grenade.getTop();
            for (const auto& ceiling : m_ceilings) {
                const Barrier& c = *ceiling;
                if (c.bottom() >= top && c.bottom() <= top + dy && c.left() <= x + dx &&
                    x + dx <= c.right()) {
                    grenade.setVelocityY(g);
                    dy = c.bottom() - top;
                }
            }
        } else {
            // Falling or level: the first floor caught bursts it, and the
            // grenades after it wait for the next frame.
            const double bottom = grenade.getBottom();
            const double newBottom = bottom + dy;
            for (const auto& floor : m_floors) {
                const Barrier& f = *floor;
                if (!f.holdsFeet(x + dx, newBottom)) {
                    continue;
                }
                const double surface = f.surfaceAt(x + dx);
                if (newBottom <= surface && surface - newBottom <= floorCatchDepth) {
                    grenade.move(dx, surface - bottom, 0.0);
                    burst();
                    return;
                }
            }
        }

        if (dx != 0.0) {
            for (const auto& wall : m_walls) {
                const Barrier& w = *wall;
                if (!(w.left() <= x + dx && x + dx <= w.right()) ||
                    !(grenade.getBottom() < w.top() && grenade.getTop() > w.bottom())) {
                    continue;
                }
                if (!lobbed) {
                    // A launcher shell bursts at the first wall, and the
                    // grenades after it wait for the next frame.
                    grenade.move(dx, dy, 0.0);
                    burst();
                    return;
                }
                // Off the wall at three quarters of its speed, its centre on
                // the wall's face.
                grenade.setVelocityX(-dx * wallBounce / ms);
                dx = dx > 0.0 ? w.left() - x : w.right() - x;
                break;
            }
        }

        // Gravity acts on the next frame's step.
        if (lobbed && grenade.getVelocityY() > -GameConstants::maxFallSpeed) {
            grenade.addVelocityY(-g);
        }
        grenade.move(dx, dy, 0.0);

        // Nothing falls for ever: far below the map it is simply gone.
        if (hasFallenOut(grenade.getTop())) {
            removeGrenade();
            continue;
        }

        bool hit = false;
        for (const auto& entry : m_characters) {
            Character& character = *entry;
            const bool downed = isDownedForGrenades(character.getState());
            if (!character.isGasImmune() && !downed) {
                if (character.hitLeft() <= grenade.getX() && grenade.getX() <= character.hitRight() &&
                    character.hitTop() > grenade.getBottom() && character.getBottom() < grenade.getTop()) {
                    burst();
                    character.addHitPoints(-1);
                    if (character.getHitPoints() <= 0) {
                        gasCharacter(character);
                    }
                    hit = true;
                    break;
                }
            } else if (character.getType() == CharacterType::Copter && !downed && !character.isFacingLeft() &&
                       character.getX() + windshieldLeft < grenade.getX() &&
                       grenade.getX() < character.getX() + windshieldRight &&
                       character.getBottom() + windshieldLow < grenade.getY() &&
                       grenade.getY() < character.getBottom() + windshieldHigh) {
                // Through the windshield: the helicopter comes down, no gas.
                removeGrenade();
                gasCharacter(character);
                hit = true;
                break;
            }
        }
        if (!hit) {
            ++i;
        }
    }
}

void Map::updateEffects(double dt) {
    for (Snow* snow : {m_foregroundSnow.get(), m_intermediateSnow.get(), m_backgroundSnow.get()}) {
        if (snow != nullptr) {
            snow->advance(dt);
        }
    }
    for (std::size_t i = 0; i < m_effects.size();) {
        GphParticleSystem& effect = *m_effects[i];
        bool finished = false;
        if (auto* gas = dynamic_cast<GrenadeGas*>(&effect)) {
            finished = gas->isFinished();
            if (!finished) {
                gas->advance(dt);
                const ShpCoord& centre = gas->getCentre();
                const double cx = centre.x();
                const double cy = centre.y();
                for (const auto& entry : m_characters) {
                    Character& character = *entry;
                    if (character.isGasImmune() || character.isIncapacitated() || character.isAsleep()) {
                        continue;
                    }
                    const bool withinReach =
                        character.getTop() > cy - gasReach && character.getBottom() < cy + gasReach;
                    bool caught = false;
                    if (character.getType() == CharacterType::Rat) {
                        // A rat is caught a little beyond its sides, whether
                        // or not its kind ignores clouds.
                        caught =
                            character.getLeft() - ratGasReach < cx && cx < character.getRight() + ratGasReach;
                    } else if (!character.ignoresGasCloud()) {
                        caught = character.getLeft() < cx && cx < character.getRight();
                    }
                    if (caught && withinReach) {
                        gasCharacter(character);
                    }
                }
            }
        } else if (auto* smoke = dynamic_cast<Smoke*>(&effect)) {
            finished = smoke->isDone();
            if (!finished) {
                smoke->advance(dt);
            }
        } else if (auto* sparks = dynamic_cast<Sparks*>(&effect)) {
            finished = sparks->isDone();
            if (!finished) {
                sparks->advance(dt);
            }
        }
        // Any other effect is neither advanced nor deleted.
        if (finished) {
            m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Map::gasCharacter(Character& character) {
    character.setGassed();
    removeReactionsOf(character);
}

void Map::removeReactionsOf(const Character& owner) {
    m_reactions.erase(std::remove_if(m_reactions.begin(), m_reactions.end(),
                                     [&owner](const std::unique_ptr<Reaction>& reaction) {
                                         return reaction->getOwner() == &owner;
                                     }),
                      m_reactions.end());
}
