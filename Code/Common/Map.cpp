/*
 * Builds and tears down one map, answers lookups on what it holds, and carries out effects that
 * touch many of its objects at once: the player's death, the x-ray view, machines switched off,
 * hints and alarm pictures. Images, objects and tile layers are handed in or kept here, and
 * lookups lend out plain pointers or references, so nothing obtained from a map may be used after
 * its destructor has run. Hints and alarm pictures share keepInView, which asks the window for its
 * camera and viewport on every call, so a result holds for the camera's position at that moment.
 */
#include "Code/Common/Map.h"

#include <algorithm>
#include <cmath>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphParticleSystem.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphViewport.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Exit.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Level.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Switch.h"

namespace {

// Half the size of a hint's box (400 by 200), and of the game's view (800
// by 600) for a window without a viewport.
constexpr double hintHalfWidth = 200.0;
constexpr double hintHalfHeight = 100.0;
constexpr double viewHalfWidth = 400.0;
constexpr double viewHalfHeight = 300.0;
// How far inside the view's edges a hint's box is kept.
constexpr double hintViewMargin = 16.0;
// How far inside them an alarm picture is kept.
constexpr double reactionViewMargin = 4.0;

// Moves the centre (x, y) of a picture of the given half size the least it
// takes to lie wholly inside the camera's view, margin px in from its edges.
// With onlyWhenSeen, a picture wholly outside the view stays where it is.
void keepInView(double& x, double& y, double halfWidth, double halfHeight, double margin, bool onlyWhenSeen) {
    GphWindow* window = GphWindow::getInstance();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // The camera's position is the view's centre; the viewport gives the
    // view's size (800 by 600 in play).
    double viewHalfW = viewHalfWidth;
    // The viewport's top is the larger y, so top minus bottom gives a positive height.
    double viewHalfH = viewHalfHeight;
    if (const GphViewport* viewport = window->getViewport()) {
        viewHalfW = (viewport->getRight() - viewport->getLeft()) / 2.0;
        viewHalfH = (viewport->getTop() - viewport->getBottom()) / 2.0;
    }
    const double centreX = camera->getPosition()->x();
    const double centreY = camera->getPosition()->y();
    // Two boxes are apart once their centres differ on either axis by at least the sum of their
    // half sizes, so a picture that just touches the view's edge counts as unseen.
    if (onlyWhenSeen &&
        (std::abs(x - centreX) >= viewHalfW + halfWidth || std::abs(y - centreY) >= viewHalfH + halfHeight)) {
        return;
    }
    // A picture too large for the view and its margins has no room left and is centred; std::clamp
    // must not be given a lower bound above the upper one.
    const auto keepIn = [](double value, double centre, double room) {
        return room <= 0.0 ? centre : std::clamp(value, centre - room, centre + room);
    };
    x = keepIn(x, centreX, viewHalfW - halfWidth - margin);
    y = keepIn(y, centreY, viewHalfH - halfHeight - margin);
}

}  // namespace

// Level and player are kept as plain pointers that the destructor does not delete. killPlayer
// copes with either being null.
Map::Map(Level* level, Player* player)
    : m_level(level),
      m_player(player),
      m_robotOnSound("robot_on.ogg"),
      m_powerDownSound("xray_off.ogg"),
      m_victorySound("victory.ogg"),
      m_victory2Sound("victory2.ogg"),
      m_lockedSound("locked.ogg"),
      m_knifeDeflectionSound("knife_deflection.ogg"),
      m_bulletSound("bullet.ogg") {}

Map::~Map() {
    // Everything that shows a picture of the image table goes before it.
    m_cutScene.reset();
    m_backgroundSnow.reset();
    m_intermediateSnow.reset();
    m_foregroundSnow.reset();
    // A borrowed pointer, set by showHint, so it is dropped rather than deleted, and before the
    // pop-ups are cleared.
    m_hint = nullptr;
    m_projectiles.clear();
    m_characters.clear();
    m_reactions.clear();
    m_effects.clear();
    m_switches.clear();
    m_grenades.clear();
    m_hammers.clear();
    m_hazards.clear();
    m_obstacles.clear();
    m_platforms.clear();
    m_exits.clear();
    m_doors.clear();
    // These are plain pointers, so clearing the list deletes no item.
    m_allItems.clear();
    m_items.clear();
    m_popups.clear();
    m_walls.clear();
    m_floors.clear();
    m_ceilings.clear();
    for (auto& layer : m_decorLayers) {
        layer.clear();
    }
    m_backgroundObjects.clear();
    m_foregroundObjects.clear();
    m_backdrop.reset();
    m_images.clear();
    m_backgroundTiles.reset();
    m_edgeTiles.reset();
    m_foregroundTiles.reset();
}

// Null for an unknown id. The table keeps ownership of the picture, so the caller must not delete
// it.
GphAnimatedTexture* Map::findImage(int imageId) const {
    auto found = m_images.find(imageId);
    return found == m_images.end() ? nullptr : found->second.get();
}

// The first picture under an id wins: for a duplicate the result is false, the table stays as it
// was and the new picture is destroyed, since the map has taken it over either way.
bool Map::addImage(int imageId, std::unique_ptr<GphAnimatedTexture> image) {
    return m_images.emplace(imageId, std::move(image)).second;
}

// Appends to found without clearing it, and takes every match, not just the first. Switches,
// hazards and the other kinds are not searched, so an object of those kinds is not found by its id
// here.
void Map::collectById(int id, std::vector<Sprite*>& found) const {
    for (const auto& platform : m_platforms) {
        if (platform->getId() == id) {
            found.push_back(platform.get());
        }
    }
    for (const auto& door : m_doors) {
        if (door->getId() == id) {
            found.push_back(door.get());
        }
    }
    for (const auto& character : m_characters) {
        if (character->getId() == id) {
            found.push_back(character.get());
        }
    }
    for (const auto& hammer : m_hammers) {
        if (hammer->getId() == id) {
            found.push_back(hammer.get());
        }
    }
}

// Reports one power-up even when several run: the first running one in the table's order. With
// x-ray at 0, shoes at 1200 and phone at 300 the result is 1200 and longPowerUpMs, and the phone
// shows once the shoes have run out.
void Map::getPowerUpTimer(int& value, int& maximum) const {
    const struct {
        int timer;
        int duration;
    } order[] = {
        {m_xRayTimer, GameConstants::longPowerUpMs},         {m_shoesTimer, GameConstants::longPowerUpMs},
        {m_armorTimer, GameConstants::longPowerUpMs},        {m_phoneTimer, GameConstants::phonePowerUpMs},
        {m_launcherTimer, GameConstants::launcherPowerUpMs},
    };
    // A timer at 0 or below is not running: the armor and launcher timers
    // keep the value they ran out on.
    for (const auto& entry : order) {
        if (entry.timer > 0) {
            value = entry.timer;
            maximum = entry.duration;
            return;
        }
    }
    value = 0;
    maximum = GameConstants::longPowerUpMs;
}

int Map::countTreasures() const {
    int count = 0;
    for (const Item* item : m_allItems) {
        if (ItemKind::isTreasure(item->getKind())) {
            ++count;
        }
    }
    return count;
}

// A map without foreground tiles is opaque nowhere.
bool Map::isForegroundOpaqueAt(int row, int column) const {
    return m_foregroundTiles != nullptr && m_foregroundTiles->isOpaqueAt(row, column);
}

// Takes the layer over and files it by its kind. A second layer of the same kind replaces and
// deletes the first, and one of an unknown kind is deleted on return.
void Map::setTileLayer(std::unique_ptr<Layer> layer) {
    if (layer == nullptr) {
        return;
    }
    switch (layer->getKind()) {
        case 0:
            m_backgroundTiles = std::move(layer);
            break;
        case 1:
            m_edgeTiles = std::move(layer);
            break;
        case 2:
            m_foregroundTiles = std::move(layer);
            break;
        default:
            break;
    }
}

// Layers are numbered from 1 here but stored from 0, so layer 1 is m_decorLayers[0]. Any other
// number gets a shared empty list, static so that the returned reference stays valid.
const std::vector<std::unique_ptr<GphRect>>& Map::getDecorLayer(int layer) const {
    static const std::vector<std::unique_ptr<GphRect>> none;
    if (layer < 1 || layer > decorLayerCount) {
        return none;
    }
    return m_decorLayers[layer - 1];
}

// Unlike getDecorLayer, this and getParallaxCarryY count from 0; an index out of range gives 0.
double Map::getParallaxCarryX(int index) const {
    return index >= 0 && index < decorLayerCount ? m_parallaxCarryX[index] : 0.0;
}

double Map::getParallaxCarryY(int index) const {
    return index >= 0 && index < decorLayerCount ? m_parallaxCarryY[index] : 0.0;
}

void Map::killPlayer() {
    if (m_player == nullptr) {
        return;
    }
    m_player->die();
    // The death hop, flown by the dying fall from the next frame on.
    m_player->setVerticalSpeed(GameConstants::jumpSpeed);
    // A direction held at the moment of death would otherwise stay set as an intent.
    m_intentLeft = false;
    m_intentRight = false;
    m_intentUp = false;
    m_intentDown = false;
    if (m_level != nullptr) {
        m_level->stopMusic();
    }
}

// The sound is placed at the centre of the view, not at an object; without a window or camera it
// is not played.
void Map::playAtCamera(SndEffectHandle& sound) {
    GphWindow* window = GphWindow::getInstance();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    const ShpCoord* position = camera->getPosition();
    sound.playAt(position->x(), position->y());
}

// Switching off sets full opacity, not an earlier value, so any other alpha given to these
// rectangles is lost.
void Map::setXRayEffect(bool on) {
    if (m_foregroundTiles != nullptr) {
        m_foregroundTiles->setHalfTransparent(on);
    }
    const float alpha = on ? 0.5f : 1.0f;
    for (const auto& rect : m_foregroundObjects) {
        rect->setAlpha(alpha);
    }
    // Indices 7 and 8 are layers 8 and 9 in getDecorLayer's numbering.
    for (const auto& rect : m_decorLayers[7]) {
        rect->setAlpha(alpha);
    }
    for (const auto& rect : m_decorLayers[8]) {
        rect->setAlpha(alpha);
    }
}

// Each machine type has its own way of being switched off, and other characters are left alone. It
// reaches the characters present at the call; passing false undoes it.
void Map::setMachinesSwitchedOff(bool off) {
    for (const auto& character : m_characters) {
        switch (character->getType()) {
            case CharacterType::Robot:
                character->setDisabled(off);
                break;
            case CharacterType::Dozer:
                character->setStopped(off);
                break;
            case CharacterType::Buzzooka:
                character->setSwitchedOff(off);
                break;
            default:
                break;
        }
    }
}

// The map keeps the hint's address, so the hint must stay alive while it is the current one. The
// position is used as given; keepHintInView is the call that fits it to the view.
void Map::showHint(Hint& hint, double x, double y) {
    // Only the hint on screen can be dismissed: one already showing (two
    // hints in one frame) is put away first; it stays among the pop-ups.
    if (m_hint != nullptr && m_hint != &hint) {
        m_hint->hide();
    }
    m_hint = &hint;
    hint.show(ShpCoord(x, y, DrawDepth::hints));
}

// A hint is brought in even from wholly outside the view. With an 800 by 600 view centred on (400,
// 300) the room is 400 - 200 - 16 = 184 across and 300 - 100 - 16 = 184 up and down, so x = 100
// becomes 216 and the box starts 16 px inside the edge.
void Map::keepHintInView(double& x, double& y) {
    keepInView(x, y, hintHalfWidth, hintHalfHeight, hintViewMargin, false);
}

// Starts from the point where the picture was made, not from where it was last moved to, so shifts
// do not add up as the camera moves, and the picture returns to that point when it fits there or
// is out of view.
void Map::keepReactionInView(Reaction& reaction) {
    double x = reaction.getMadeAtX();
    double y = reaction.getMadeAtY();
    keepInView(x, y, Reaction::kPictureWidth / 2.0, Reaction::kPictureHeight / 2.0, reactionViewMargin, true);
    if (x != reaction.getX() || y != reaction.getY()) {
        reaction.setPosition(x, y, reaction.getZ());
    }
}
