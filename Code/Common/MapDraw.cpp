// Drawing the map from far to near. Depth testing is off in play, so the
// order of the passes below decides what covers what; every object keeps the
// depth of its layer all the same. Nothing here makes an OpenGL call of its
// own: each object renders itself (and does nothing without OpenGL), and the
// two working lists are members reused from frame to frame.
#include <algorithm>
#include <functional>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphParticleSystem.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Switch.h"

namespace {

// Agents, turrets and knights stand at the back among the scenery whatever
// they do; they never enter the depth-sorted pass.
bool standsAtTheBack(const Character& character) {
    const int type = character.getType();
    return type == CharacterType::Agent || type == CharacterType::Turret || type == CharacterType::Knight;
}

// The image of the current frame of a sprite's picture; false when the
// sprite has no picture or the picture no current frame.
bool currentImage(const Sprite& sprite, const void*& image) {
    const GphAnimatedTexture* texture = sprite.getTexture();
    if (texture == nullptr) {
        return false;
    }
    const GphTexture* frame = texture->getCurrentTexture();
    if (frame == nullptr) {
        return false;
    }
    image = frame->getImage();
    return true;
}

}  // namespace

void Map::draw() {
    // Far scenery: the backdrop, decor layers 1 to 7 where the background
    // tiles do not hide them, the background snow and the background tiles.
    if (m_backdrop) {
        m_backdrop->render();
    }
    for (int layer = 0; layer < 7; ++layer) {
        for (const auto& rect : m_decorLayers[layer]) {
            if (m_backgroundTiles == nullptr || m_backgroundTiles->isVisibleThrough(*rect)) {
                rect->render();
            }
        }
    }
    if (m_backgroundSnow) {
        m_backgroundSnow->render();
    }
    if (m_backgroundTiles) {
        m_backgroundTiles->drawOpaqueTiles();
        m_backgroundTiles->drawBlendedTiles();
    }
    for (const auto& platform : m_platforms) {
        if (platform->isBridge()) {
            platform->draw();
        }
    }
    if (m_edgeTiles) {
        m_edgeTiles->drawBlendedTiles();
        m_edgeTiles->drawOpaqueTiles();
    }

    // Fixed objects and the figures that stay behind the action.
    for (const auto& lever : m_switches) {
        lever->draw();
    }
    for (const auto& door : m_doors) {
        door->draw();
    }
    for (const auto& rect : m_backgroundObjects) {
        rect->render();
    }
    for (const auto& character : m_characters) {
        if (character->isAsleep() || standsAtTheBack(*character)) {
            character->draw();
        }
    }
    for (const auto& platform : m_platforms) {
        if (!platform->isBridge()) {
            platform->draw();
        }
    }
    for (const auto& character : m_characters) {
        if (character->isIncapacitated()) {
            character->draw();
        }
    }
    for (const auto& hammer : m_hammers) {
        hammer->draw();
    }
    for (const auto& hazard : m_hazards) {
        hazard->draw();
    }
    for (const auto& character : m_characters) {
        character->drawExtras();
    }

    drawSortedActors();

    drawItemsByImage(m_items);
    for (const auto& grenade : m_grenades) {
        grenade->draw();
    }
    for (const auto& effect : m_effects) {
        effect->render();
    }

    // In front of the action.
    if (m_intermediateSnow) {
        m_intermediateSnow->render();
    }
    if (m_foregroundTiles) {
        m_foregroundTiles->drawBlendedTiles();
        m_foregroundTiles->drawOpaqueTiles();
    }
    if (m_foregroundSnow) {
        m_foregroundSnow->render();
    }
    for (const auto& rect : m_foregroundObjects) {
        rect->render();
    }
    renderDecorByTexture(m_decorLayers[7]);
    renderDecorByTexture(m_decorLayers[8]);
    drawItemsByImage(m_popups);
    for (const auto& reaction : m_reactions) {
        reaction->draw();
    }
    if (m_player != nullptr) {
        m_player->drawIdlePicture();
        if (m_player->isDying()) {
            m_player->draw();
        }
        m_player->drawThrowMeter();
    }
    m_drawnOnce = true;
}

void Map::drawSortedActors() {
    m_drawOrder.clear();
    if (m_player != nullptr && !m_player->isDying()) {
        m_drawOrder.push_back(m_player);
    }
    for (const auto& projectile : m_projectiles) {
        m_drawOrder.push_back(projectile.get());
    }
    for (const auto& obstacle : m_obstacles) {
        placeInDrawOrder(*obstacle, true);
    }
    for (const auto& character : m_characters) {
        if (!standsAtTheBack(*character) && !character->isAsleep() && !character->isIncapacitated()) {
            placeInDrawOrder(*character, false);
        }
    }
    double depth = DrawDepth::firstSortedActor;
    for (Sprite* sprite : m_drawOrder) {
        sprite->setZ(depth);
        sprite->draw();
        depth -= 1.0;
    }
}

void Map::placeInDrawOrder(Sprite& sprite, bool byAnchorY) {
    const double top = sprite.getTop();
    const double bottom = sprite.getBottom();
    const double left = sprite.getLeft();
    const double right = sprite.getRight();
    const double x = sprite.getX();
    const double height = byAnchorY ? sprite.getY() : bottom;
    auto place = m_drawOrder.begin();
    for (; place != m_drawOrder.end(); ++place) {
        const Sprite& other = **place;
        if (other.getBottom() >= top) {
            break;  // wholly above
        }
        if (other.getTop() <= bottom) {
            continue;  // wholly below
        }
        if (other.getLeft() >= right) {
            break;  // wholly to the right
        }
        if (other.getRight() <= left) {
            continue;  // wholly to the left
        }
        const double otherHeight = byAnchorY ? other.getY() : other.getBottom();
        if (otherHeight > height || other.getX() > x) {
            break;
        }
    }
    m_drawOrder.insert(place, &sprite);
}

void Map::drawItemsByImage(const std::vector<std::unique_ptr<Item>>& items) {
    m_drawGroups.clear();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const void* image = nullptr;
        if (currentImage(*items[index], image)) {
            m_drawGroups.push_back({image, index});
        }
    }
    sortDrawGroups();
    for (const DrawGroupEntry& entry : m_drawGroups) {
        items[entry.index]->draw();
    }
    m_drawGroups.clear();
}

void Map::renderDecorByTexture(const std::vector<std::unique_ptr<GphRect>>& layer) {
    m_drawGroups.clear();
    for (std::size_t index = 0; index < layer.size(); ++index) {
        m_drawGroups.push_back({layer[index]->getTexture(), index});
    }
    sortDrawGroups();
    for (const DrawGroupEntry& entry : m_drawGroups) {
        layer[entry.index]->render();
    }
    m_drawGroups.clear();
}

void Map::sortDrawGroups() {
    // The list position breaks ties, so equal keys keep their list order
    // without a stable sort (which would take a buffer of its own).
    std::sort(m_drawGroups.begin(), m_drawGroups.end(), [](const DrawGroupEntry& a, const DrawGroupEntry& b) {
        if (a.key != b.key) {
            return std::less<const void*>()(a.key, b.key);
        }
        return a.index < b.index;
    });
}
