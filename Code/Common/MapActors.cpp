// The middle of the frame: every character's step and alarm picture, the
// knives, bullets, bombs and notes they ask for, thugs running into each
// other, dozers pushing obstacles, dozers and carts throwing thugs up,
// creatures that kill the player on contact and the agents that hand over a
// hint; then the alarm pictures counted down and the shots moved, deflected
// by the armor, breaking on walls and obstacles, and removed.
//
// Characters are reached only through the Character base (its hooks and its
// type code), so the world knows no enemy's class.
#include "Code/Common/Map.h"

#include <memory>
#include <string>

#include "Base/App/Random.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphParticleSystem.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Level.h"
#include "Code/Krel/Bomb.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/Sparks.h"

namespace {

// Knives.
constexpr double knifeSide = 40.0;
constexpr double knifeSpin = 2000.0;
constexpr double knifeReachX = 40.0;
constexpr double knifeHeight = 60.0;
// Bullets.
constexpr double bulletSide = 16.0;
constexpr double turretMuzzleLeft = 25.0;
constexpr double turretMuzzleRight = 30.0;
constexpr double buzzookaMuzzleHeight = 52.0;
constexpr double gunnerMuzzleHeight = 63.0;
constexpr double copterLeftGunX = 10.0;
constexpr double copterLeftGunY = 41.0;
// Bombs: a thrower's hand, and the wreck of a helicopter dropping one from
// a random point along its body.
constexpr double bombHandX = 40.0;
constexpr double bombHandY = 110.0;
constexpr int wreckBombSpread = 200;
constexpr double wreckBombInset = 80.0;
constexpr double wreckBombY = 5.0;
// A thief's note, placed from its box's left edge and bottom.
constexpr double noteOffsetX = -240.0;
constexpr double noteOffsetY = 55.0;
const char* const notePicture = "t5-5_2.pcx";
// Hints handed over by a character: the box's centre this far above its
// top (or below its bottom when a box above would leave the view), the box
// half as high as it is, the view's top this far above the camera.
constexpr double hintBoxGap = 105.0;
constexpr double hintBoxHalfHeight = 100.0;
constexpr double halfViewHeight = 300.0;
// A hint's icon lies under the box at this depth and fades within a frame.
constexpr double hintIconDepth = -40.0;
constexpr float hintIconAlpha = 0.02f;
// Two thugs that meet are each thrown this far on in their own direction.
constexpr double thugSlamShift = 20.0;
// A dozer's reach around an obstacle's wall.
constexpr double dozerReachLeft = 10.0;
constexpr double dozerReachRight = 13.0;
constexpr double dozerBehindRight = 3.0;
// An obstacle rests with its box's bottom this far below its surface.
constexpr double obstacleFootDepth = 10.0;
// Icicles and drops kill only this far inside the player's box.
constexpr double dripInset = 10.0;
// A shot meets the player this far inside the box's sides, up to this far
// above its top; a wall only this far short of its right edge.
constexpr double shotPlayerInset = 20.0;
constexpr double shotPlayerReachUp = 10.0;
constexpr double shotWallShortRight = 10.0;
// Shots beyond these margins left the map sideways; the left one is 40
// inside the map's edge, not 40 outside it, as the game has always had it.
constexpr double shotLeftBound = 40.0;
constexpr double shotRightMargin = 40.0;

bool isDownOrAsleep(const Character& character) {
    return character.isIncapacitated() || character.isAsleep();
}

// The boxes overlap vertically: a's bottom below b's top, a's top above b's
// bottom.
bool overlapsVertically(const Sprite& a, const Sprite& b) {
    return a.getBottom() < b.getTop() && a.getTop() > b.getBottom();
}

double cameraY() {
    GphWindow* window = GphWindow::getInstance();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    return camera != nullptr ? camera->getPosition()->y() : 0.0;
}

// Two thugs running at each other whose boxes meet both slam, and each is
// thrown on in its own direction.
void collideThugs(Character& thug, const std::vector<std::unique_ptr<Character>>& characters) {
    for (const auto& entry : characters) {
        Character& other = *entry;
        if (&other == &thug || other.getType() != CharacterType::Thug || isDownOrAsleep(other) ||
            !overlapsVertically(thug, other)) {
            continue;
        }
        const double x = thug.getX();
        double shift = 0.0;
        if (thug.getState() == CharacterState::RunLeft && other.getState() == CharacterState::RunRight &&
            other.getX() < x && other.getRight() > x) {
            shift = -thugSlamShift;
        } else if (thug.getState() == CharacterState::RunRight &&
                   other.getState() == CharacterState::RunLeft && other.getLeft() < x && other.getX() > x) {
            shift = thugSlamShift;
        } else {
            continue;
        }
        thug.slamIntoWall();
        other.slamIntoWall();
        thug.move(shift, 0.0, 0.0);
        other.move(-shift, 0.0, 0.0);
    }
}

// A dozer or cart whose x lies in an awake thug's box throws it up, toward
// the side the machine faces.
void knockUpThugs(const Character& machine, const std::vector<std::unique_ptr<Character>>& characters) {
    const double x = machine.getX();
    for (const auto& entry : characters) {
        Character& thug = *entry;
        if (&thug == &machine || thug.getType() != CharacterType::Thug || isDownOrAsleep(thug)) {
            continue;
        }
        if (thug.getLeft() < x && x < thug.getRight() && overlapsVertically(machine, thug)) {
            thug.knockUp(!machine.isFacingLeft());
        }
    }
}

}  // namespace

void Map::updateCharacters(int ms, double dt) {
    // The list never changes length during play; the index keeps the pass
    // right even so.
    for (std::size_t i = 0; i < m_characters.size(); ++i) {
        Character& character = *m_characters[i];
        character.update(ms, dt);
        if (std::unique_ptr<Reaction> reaction = character.createReaction()) {
            m_reactions.push_back(std::move(reaction));
        }
        takeCharacterRequests(character, ms);
        switch (character.getType()) {
            case CharacterType::Thug:
                collideThugs(character, m_characters);
                break;
            case CharacterType::Dozer:
                pushObstacle(character, dt);
                knockUpThugs(character, m_characters);
                break;
            case CharacterType::Cart:
                knockUpThugs(character, m_characters);
                break;
            default:
                break;
        }
        touchPlayer(character);
    }
}

void Map::takeCharacterRequests(Character& character, int ms) {
    const bool left = character.isFacingLeft();
    const double side = left ? -1.0 : 1.0;
    const double bulletSpeed = side * GameConstants::projectileSpeed;
    const auto fireBullet = [this, bulletSpeed](double x, double y) {
        m_projectiles.push_back(
            std::make_unique<Projectile>(x, y, bulletSide, bulletSide, bulletSpeed, 0.0, 0.0, "bullet.pcx"));
    };
    // The muzzle of the gunmen: their box's leading edge.
    const double leadingEdge = left ? character.getLeft() : character.getRight();
    const double x = character.getX();
    const double y = character.getY();

    switch (character.getType()) {
        case CharacterType::KnifeThrower:
            if (character.takeThrowRequest()) {
                m_projectiles.push_back(std::make_unique<Projectile>(
                    x + side * knifeReachX, y + knifeHeight, knifeSide, knifeSide, bulletSpeed, 0.0,
                    -side * knifeSpin, left ? "knifeleft.pcx" : "kniferight.pcx"));
            }
            break;
        case CharacterType::Turret:
            if (character.takeFireFlag()) {
                fireBullet(left ? x - turretMuzzleLeft : x + turretMuzzleRight, y);
            }
            break;
        case CharacterType::Buzzooka:
            if (character.takeFireRequest()) {
                fireBullet(leadingEdge, y + buzzookaMuzzleHeight);
            }
            break;
        case CharacterType::Gunner:
            if (character.takeShotRequest()) {
                fireBullet(leadingEdge, y + gunnerMuzzleHeight);
            }
            break;
        case CharacterType::Thief2:
        case CharacterType::Thief3:
            if (character.takeFireFlag()) {
                fireBullet(leadingEdge, y + gunnerMuzzleHeight);
            }
            break;
        case CharacterType::Copter:
            if (character.takeFireRequest()) {
                if (left) {
                    fireBullet(x - copterLeftGunX, y + copterLeftGunY);
                } else {
                    fireBullet(character.gunX(), character.gunY());
                }
            } else if (character.takeExplosionRequest()) {
                // The wreck drops a bomb from a random point along its body.
                const int r = Random::next() % wreckBombSpread;
                auto bomb = std::make_unique<Bomb>(this, m_player, character.getLeft() + r + wreckBombInset,
                                                   y + wreckBombY, ms);
                bomb->setVelocityX(0.0);
                bomb->setVelocityY(0.0);
                m_projectiles.push_back(std::move(bomb));
            }
            break;
        case CharacterType::Bombshelle:
            if (character.takeThrowRequest()) {
                m_projectiles.push_back(
                    std::make_unique<Bomb>(this, m_player, x + side * bombHandX, y + bombHandY, ms));
            }
            break;
        case CharacterType::Thief1:
            if (character.takeDropFlag()) {
                showCharacterHint(std::make_unique<Hint>(notePicture, std::string()), character,
                                  character.getLeft() + noteOffsetX, character.getBottom() + noteOffsetY);
            }
            break;
        default:
            break;
    }
}

void Map::pushObstacle(Character& dozer, double dt) {
    double step = 0.0;
    if (dozer.getState() == CharacterState::RunRight) {
        step = dozer.getWalkSpeed() * dt;
    } else if (dozer.getState() == CharacterState::RunLeft) {
        step = -dozer.getWalkSpeed() * dt;
    }
    if (step == 0.0) {
        return;
    }
    const double x = dozer.getX();
    // The first obstacle both touched and ahead is the only one tried.
    Obstacle* ahead = nullptr;
    for (const auto& entry : m_obstacles) {
        const Barrier* wall = entry->getWallBarrier();
        if (wall == nullptr) {
            continue;
        }
        const bool touched = wall->left() - dozerReachLeft < x && x < wall->right() + dozerReachRight &&
                             dozer.getBottom() < wall->top() && dozer.getTop() > wall->bottom();
        const bool inFront =
            (x < wall->left() && step > 0.0) || (x > wall->right() + dozerBehindRight && step < 0.0);
        if (touched && inFront) {
            ahead = entry.get();
            break;
        }
    }
    if (ahead == nullptr || !ahead->isPushable()) {
        return;
    }
    Obstacle& obstacle = *ahead;
    Barrier& wall = *obstacle.getWallBarrier();
    const double nx = obstacle.getX() + step;
    const double foot = obstacle.getBottom() + obstacleFootDepth;
    bool blocked = false;
    for (const auto& w : m_walls) {
        if (w->left() < nx && nx < w->right() && foot < w->top() && obstacle.getTop() > w->bottom()) {
            blocked = true;
            break;
        }
    }
    if (!blocked) {
        for (const auto& entry : m_characters) {
            const Character& other = *entry;
            if (&other != &dozer && !isDownOrAsleep(other) && other.getLeft() < nx && nx < other.getRight() &&
                other.getTop() > foot && other.getBottom() < obstacle.getTop()) {
                blocked = true;
                break;
            }
        }
    }
    if (!blocked && m_player != nullptr && !m_player->isDying()) {
        const PlayerBox& p = m_playerBox;
        blocked = p.left < nx && nx < p.right && foot < p.top && wall.top() > p.bottom;
    }
    if (blocked) {
        dozer.setState(dozer.getState() == CharacterState::RunLeft ? CharacterState::RunRight
                                                                   : CharacterState::RunLeft);
        return;
    }
    obstacle.setPushed(true);
    obstacle.move(step, 0.0, 0.0);
    if (Barrier* floor = obstacle.getFloorBarrier()) {
        floor->move(step, 0.0);
    }
    wall.move(step, 0.0);
}

void Map::touchPlayer(Character& character) {
    if (m_player == nullptr || m_player->isDying()) {
        return;
    }
    const PlayerBox& p = m_playerBox;
    const int type = character.getType();
    if (character.harmsOnContact()) {
        if (isDownOrAsleep(character)) {
            return;
        }
        bool touching = false;
        if (type == CharacterType::Icicle || type == CharacterType::Drop) {
            const double x = character.getX();
            touching = p.left + dripInset < x && x < p.right - dripInset && character.getTop() > p.bottom &&
                       character.getBottom() < p.top;
        } else {
            touching = character.getLeft() < p.x && p.x < character.getRight() &&
                       character.hitTop() > p.bottom && character.getBottom() < p.top;
        }
        if (touching) {
            killPlayer();
        }
        return;
    }

    const bool overlapsPlayer = character.getTop() > p.bottom && character.getBottom() < p.top;
    bool agent = false;
    if (type == CharacterType::Agent) {
        const double x = character.getX();
        agent = true;
        if (!(p.left < x && x < p.right && overlapsPlayer) || character.isHintGiven()) {
            return;
        }
    } else if (type == CharacterType::Ego2) {
        if (!(character.getRight() > p.left && character.getLeft() < p.right && overlapsPlayer) ||
            character.isLaunched()) {
            return;
        }
    } else {
        return;
    }
    // Above the character while the box stays inside the view, else below.
    double boxY = character.getTop() + hintBoxGap;
    const std::string* picture = &character.getText1();
    if (boxY + hintBoxHalfHeight > cameraY() + halfViewHeight) {
        boxY = character.getBottom() - hintBoxGap;
        picture = &character.getText2();
    }
    const std::string& objective = character.getText3();
    showCharacterHint(std::make_unique<Hint>(*picture, objective), character, character.getX(), boxY);
    if (!objective.empty() && m_level != nullptr) {
        m_level->setObjective(objective);
    }
    if (agent) {
        character.setHintGiven(true);
    } else {
        character.setLaunched(true);
    }
}

void Map::showCharacterHint(std::unique_ptr<Hint> hint, const Character& giver, double boxX, double boxY) {
    keepHintInView(boxX, boxY);
    Hint& shown = *hint;
    shown.setPosition(giver.getX(), giver.getY(), hintIconDepth);
    shown.setCollected(true, false);
    shown.setPopupAlpha(hintIconAlpha);
    m_popups.push_back(std::move(hint));
    showHint(shown, boxX, boxY);
}

void Map::updateReactions(int ms) {
    for (std::size_t i = 0; i < m_reactions.size();) {
        m_reactions[i]->update(ms);
        if (m_reactions[i]->isExpired()) {
            m_reactions.erase(m_reactions.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            keepReactionInView(*m_reactions[i]);
            ++i;
        }
    }
}

void Map::updateProjectiles(int ms, double dt) {
    for (std::size_t i = 0; i < m_projectiles.size();) {
        Projectile& shot = *m_projectiles[i];
        const bool bomb = dynamic_cast<Bomb*>(&shot) != nullptr;
        // Deletes the shot after leaving its explosion or sparks, if any; the
        // pass then stands on the element that followed it.
        const auto remove = [this, i, &shot, bomb](bool withEffect) {
            if (withEffect) {
                if (bomb) {
                    m_effects.push_back(std::make_unique<Smoke>(shot));
                } else {
                    m_effects.push_back(std::make_unique<Sparks>(shot));
                }
            }
            m_projectiles.erase(m_projectiles.begin() + static_cast<std::ptrdiff_t>(i));
        };

        shot.update(ms, dt);
        if (shot.isGone()) {
            // A bomb that met the terrain explodes; a faded shot just goes.
            remove(bomb);
            continue;
        }

        const double x = shot.getX();
        if (m_player != nullptr && !m_player->isDying() && !shot.isDeflected()) {
            const PlayerBox& p = m_playerBox;
            if (p.left + shotPlayerInset < x && x < p.right - shotPlayerInset && p.bottom <= shot.getY() &&
                shot.getY() <= p.top + shotPlayerReachUp) {
                if (m_armorTimer > 0 && !bomb) {
                    playAtCamera(shot.getSpin() != 0.0 ? m_knifeDeflectionSound : m_bulletSound);
                    shot.deflect();
                } else {
                    killPlayer();
                    remove(bomb);
                    continue;
                }
            }
        }

        bool broken = false;
        for (const auto& wall : m_walls) {
            if (wall->left() < x && x < wall->right() - shotWallShortRight &&
                shot.getBottom() < wall->top() && shot.getTop() > wall->bottom()) {
                broken = true;
                break;
            }
        }
        if (!broken) {
            for (const auto& obstacle : m_obstacles) {
                const Barrier* wall = obstacle->getWallBarrier();
                if (wall != nullptr && wall->left() < x && x < wall->right() &&
                    shot.getBottom() < wall->top() && shot.getTop() > wall->bottom()) {
                    broken = true;
                    break;
                }
            }
        }
        if (broken) {
            remove(true);
            continue;
        }

        // Out of the map sideways, or fallen far below it (a bomb with no
        // floor under it would fall for ever): gone without a trace.
        if (x < shotLeftBound || x > m_width + shotRightMargin || hasFallenOut(shot.getTop())) {
            remove(false);
            continue;
        }
        ++i;
    }
}
