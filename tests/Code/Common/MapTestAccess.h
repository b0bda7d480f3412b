#pragma once
// Puts a map into states that only a running frame would otherwise reach
// (a hint on screen, reactions, projectiles, pop-ups, power-up times, held
// intents), for the tests of the map's own operations.

#include <memory>
#include <utility>

#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"

class MapTestAccess {
public:
    // The hint joins the pop-ups, shows its box and becomes the hint on
    // screen; returns it.
    static Hint* showHint(Map& map, std::unique_ptr<Hint> hint) {
        Hint* shown = hint.get();
        shown->show(ShpCoord(shown->getX(), shown->getY(), -12.0));
        map.m_popups.push_back(std::move(hint));
        map.m_hint = shown;
        return shown;
    }
    static Item* addItem(Map& map, std::unique_ptr<Item> item) {
        map.m_items.push_back(std::move(item));
        return map.m_items.back().get();
    }
    static Item* addPopup(Map& map, std::unique_ptr<Item> item) {
        map.m_popups.push_back(std::move(item));
        return map.m_popups.back().get();
    }
    static Reaction* addReaction(Map& map, std::unique_ptr<Reaction> reaction) {
        map.m_reactions.push_back(std::move(reaction));
        return map.m_reactions.back().get();
    }
    static Projectile* addProjectile(Map& map, std::unique_ptr<Projectile> projectile) {
        map.m_projectiles.push_back(std::move(projectile));
        return map.m_projectiles.back().get();
    }
    static GphRect* addDecor(Map& map, int layer, std::unique_ptr<GphRect> rect) {
        auto& list = map.m_decorLayers[static_cast<std::size_t>(layer - 1)];
        list.push_back(std::move(rect));
        return list.back().get();
    }
    static void setShoesTimer(Map& map, int ms) { map.m_shoesTimer = ms; }
    static void setIntents(Map& map, bool left, bool right, bool up, bool down) {
        map.m_intentLeft = left;
        map.m_intentRight = right;
        map.m_intentUp = up;
        map.m_intentDown = down;
    }
};
