// The camera on the player and the decor layers drifting against it;
// placing the camera when a level starts and when the player enters a map.
#include <algorithm>
#include <cmath>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/GrenadeGas.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Sparks.h"

namespace {

// Half the view: the camera's position is the view's centre.
constexpr double halfViewWidth = 400.0;
constexpr double halfViewHeight = 300.0;
// The camera follows vertically once the player's centre comes this close
// to the top or bottom edge of the view.
constexpr double followMargin = 200.0;
// Looking up or down stops with the view's edge this far beyond the player.
constexpr double lookMargin = 80.0;
// Enemies this close to the arrival point (strictly) go back home.
constexpr double homeRangeX = 200.0;
constexpr double homeRangeY = 100.0;

// The share of the camera's displacement by which each decor layer (1 to 9)
// moves along with it: the far layers lag behind, 8 and 9 move against it.
constexpr double parallaxFactors[Map::decorLayerCount] = {0.875, 0.75,  0.625,  0.5,  0.375,
                                                          0.25,  0.125, -0.125, -0.25};

GphCamera* windowCamera() {
    GphWindow* window = GphWindow::getInstance();
    return window != nullptr ? window->getCamera() : nullptr;
}

// How far the view's centre may move from its lowest place (half the view)
// along an axis of the map: never below 0, so that a map smaller than the
// view is shown from its left and bottom edges.
double clampedOffset(double offset, int mapSize, double halfView) {
    const double most = std::max(0.0, mapSize - 2.0 * halfView);
    return std::clamp(offset, 0.0, most);
}

// The camera at (400, 300) moved by the clamped offset toward (x, y); the
// offsets it moved by are given back.
void placeCamera(GphCamera& camera, double x, double y, int width, int height, double& dx, double& dy) {
    dx = clampedOffset(x - halfViewWidth, width, halfViewWidth);
    dy = clampedOffset(y - halfViewHeight, height, halfViewHeight);
    const double z = camera.getPosition()->z();
    camera.setPosition(ShpCoord(halfViewWidth + dx, halfViewHeight + dy, z));
}

}  // namespace

void Map::initCamera(double x, double y) {
    GphCamera* camera = windowCamera();
    if (camera == nullptr) {
        return;
    }
    double dx = 0.0;
    double dy = 0.0;
    placeCamera(*camera, x, y, m_width, m_height, dx, dy);
    // The follow starts at rest on the new place, not from the last map's.
    camera->resetFollow();
    m_cameraCarryY = 0.0;
    if (dx != 0.0 || dy != 0.0) {
        shiftDecor(dx, dy);
    }
    rebuildSnow();
}

void Map::enter(double x, double y, int xRayMs, int shoesMs, int armorMs, int phoneMs, int launcherMs) {
    GphCamera* camera = windowCamera();
    if (camera == nullptr) {
        return;
    }
    // The player must press a direction again after arriving.
    m_intentLeft = false;
    m_intentRight = false;
    m_intentUp = false;
    m_intentDown = false;

    m_armorTimer = armorMs;
    m_shoesTimer = shoesMs;
    m_launcherTimer = launcherMs;
    m_phoneTimer = phoneMs;
    setMachinesSwitchedOff(m_phoneTimer > 0);
    m_xRayTimer = xRayMs;
    setXRayEffect(m_xRayTimer > 0);

    m_projectiles.clear();

    // The decor back where the map block placed it (for a camera at
    // (400, 300)), undoing the shift of the last visit.
    const double undoX = m_rememberedCameraX > 0.0 ? halfViewWidth - m_rememberedCameraX : 0.0;
    const double undoY = m_rememberedCameraY > 0.0 ? halfViewHeight - m_rememberedCameraY : 0.0;
    if (undoX != 0.0 || undoY != 0.0) {
        shiftDecor(undoX, undoY);
    }

    double arrivalX = x;
    double arrivalY = y;
    if (m_player != nullptr) {
        m_player->setPosition(x, y, DrawDepth::player);
        arrivalX = m_player->getX();
        arrivalY = m_player->getY();
    }
    double dx = 0.0;
    double dy = 0.0;
    placeCamera(*camera, arrivalX, arrivalY, m_width, m_height, dx, dy);
    camera->resetFollow();
    m_cameraCarryY = 0.0;
    m_parallaxCarryX.fill(0.0);
    m_parallaxCarryY.fill(0.0);
    if (dx != 0.0 || dy != 0.0) {
        shiftDecor(dx, dy);
    }

    for (const auto& character : m_characters) {
        if (character->isIncapacitated()) {
            // Downed enemies stay down for good.
            character->fallAsleep();
            character->update(0, 0.0);
        } else if (character->isAsleep()) {
            continue;
        } else if (std::abs(character->getX() - x) < homeRangeX &&
                   std::abs(character->getY() - y) < homeRangeY) {
            character->resetPosition();
            character->applyStateAnimation();
        } else if (character->getType() == CharacterType::Knight) {
            character->resetPosition();
            character->update(0, 0.0);
        }
    }
    for (const auto& character : m_characters) {
        character->onMapEvent(MapEvent::Entered);
    }

    m_reactions.clear();
    for (const auto& popup : m_popups) {
        popup->setPopupAlpha(-1.0f);
    }
    m_effects.erase(std::remove_if(m_effects.begin(), m_effects.end(),
                                   [](const std::unique_ptr<GphParticleSystem>& effect) {
                                       return dynamic_cast<GrenadeGas*>(effect.get()) != nullptr ||
                                              dynamic_cast<Smoke*>(effect.get()) != nullptr ||
                                              dynamic_cast<Sparks*>(effect.get()) != nullptr;
                                   }),
                    m_effects.end());
    rebuildSnow();
}

void Map::findDoorAtPlayer() {
    if (m_player == nullptr || !m_player->isMovingBack()) {
        return;
    }
    const double x = m_player->getX();
    const double top = m_player->getTop();
    const double bottom = m_player->getBottom();
    for (const auto& door : m_doors) {
        if (door->isEnterable() && door->getLeft() <= x && x <= door->getRight() &&
            door->getTop() + 120.0 >= bottom && door->getBottom() <= top) {
            m_doorEntered = door.get();
            return;
        }
    }
}

bool Map::isSnowBlockedAt(const GphRect& flake) const {
    if (m_backgroundSnow != nullptr) {
        return m_backgroundTiles != nullptr && !m_backgroundTiles->isVisibleThrough(flake);
    }
    return m_foregroundTiles != nullptr && !m_foregroundTiles->isHalfTransparent() &&
           !m_foregroundTiles->isVisibleThrough(flake);
}

void Map::updateCamera(double playerDy, double dt) {
    if (m_player == nullptr) {
        return;
    }
    const bool dying = m_player->isDying();
    const bool movingBack = m_player->isMovingBack();
    double d = playerDy;
    // Looking up or down while standing.
    if (!dying && !m_player->isJumping() && !movingBack) {
        if (m_intentUp) {
            d += GameConstants::lookSpeed * dt;
        } else if (m_intentDown) {
            d -= GameConstants::lookSpeed * dt;
        }
    }
    GphCamera* camera = windowCamera();
    if (camera == nullptr || dying) {
        return;
    }

    const double mid = m_playerBox.y + m_player->getHalfHeight();
    const double cameraY = camera->getPosition()->y();
    const bool follows = (d < 0.0 && mid - followMargin < cameraY - halfViewHeight) ||
                         (d > 0.0 && mid + followMargin > cameraY + halfViewHeight) ||
                         (d != 0.0 && m_intentDown) || (d != 0.0 && m_intentUp && !movingBack);
    if (follows) {
        d += m_cameraCarryY;
        if (m_intentDown) {
            if (cameraY + halfViewHeight + d < m_playerBox.top + lookMargin) {
                d = (m_playerBox.top + lookMargin) - (cameraY + halfViewHeight);
            }
        } else if (m_intentUp) {
            if (cameraY - halfViewHeight + d > m_playerBox.bottom - lookMargin) {
                d = (m_playerBox.bottom - lookMargin) - (cameraY - halfViewHeight);
            }
        }
        // Whole pixels now, the fraction in a later frame.
        splitWholeSteps(d, m_cameraCarryY);
    } else {
        d = 0.0;
    }

    // The target, held inside the map; on a map smaller than the view the
    // lower edge wins, so the view shows the map's left and bottom edges.
    double targetX = m_playerBox.x;
    bool clampedX = false;
    if (targetX > m_width - halfViewWidth) {
        targetX = m_width - halfViewWidth;
        clampedX = true;
    }
    if (targetX < halfViewWidth) {
        targetX = halfViewWidth;
        clampedX = true;
    }
    double targetY = cameraY + d;
    if (targetY > m_height - halfViewHeight) {
        targetY = m_height - halfViewHeight;
        m_cameraCarryY = 0.0;
    }
    if (targetY < halfViewHeight) {
        targetY = halfViewHeight;
        m_cameraCarryY = 0.0;
    }
    // The follow gains acceleration x seconds of speed, in px per call, each
    // call: per second that is an acceleration that grows as the steps
    // shrink. Scaled by the step against the design frame, the camera speeds
    // up and brakes at the pace per second it has in 30 ms frames (175 px/s
    // each second) whatever the step.
    const double perStep = GameConstants::cameraAcceleration * dt * 1000.0 / GameConstants::designFrameMs;
    camera->follow(targetX, targetY, perStep, dt, clampedX);
    moveParallax(camera->getStepX(), camera->getStepY());
}

void Map::shiftDecor(double dx, double dy) {
    if (m_backdrop != nullptr) {
        m_backdrop->move(dx, dy, 0.0);
    }
    for (int layer = 0; layer < decorLayerCount; ++layer) {
        const double factor = parallaxFactors[layer];
        for (const auto& rect : m_decorLayers[layer]) {
            rect->move(factor * dx, factor * dy, 0.0);
        }
    }
}

void Map::moveParallax(double cameraDx, double cameraDy) {
    if (cameraDx == 0.0 && cameraDy == 0.0) {
        return;
    }
    if (m_backdrop != nullptr) {
        m_backdrop->move(cameraDx, cameraDy, 0.0);
    }
    for (int layer = 0; layer < decorLayerCount; ++layer) {
        if (m_decorLayers[layer].empty()) {
            continue;
        }
        double stepX = parallaxFactors[layer] * cameraDx + m_parallaxCarryX[layer];
        double stepY = parallaxFactors[layer] * cameraDy + m_parallaxCarryY[layer];
        splitWholeSteps(stepX, m_parallaxCarryX[layer]);
        splitWholeSteps(stepY, m_parallaxCarryY[layer]);
        if (stepX == 0.0 && stepY == 0.0) {
            continue;
        }
        for (const auto& rect : m_decorLayers[layer]) {
            rect->move(stepX, stepY, 0.0);
        }
    }
}

void Map::rebuildSnow() {
    if (m_foregroundSnow != nullptr) {
        m_foregroundSnow.reset();
        m_foregroundSnow = std::make_unique<Snow>(this, DrawDepth::foregroundSnow);
    }
    if (m_intermediateSnow != nullptr) {
        m_intermediateSnow.reset();
        m_intermediateSnow = std::make_unique<Snow>(this, DrawDepth::intermediateSnow);
    }
    if (m_backgroundSnow != nullptr) {
        m_backgroundSnow.reset();
        m_backgroundSnow = std::make_unique<Snow>(this, DrawDepth::backgroundSnow);
    }
}
