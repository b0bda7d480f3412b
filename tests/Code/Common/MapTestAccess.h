#pragma once
// Puts a map into states that only a running frame would otherwise reach
// (a hint on screen, reactions, projectiles, effects, pop-ups, power-up
// times, held intents, the level's end countdown, the camera's remembered
// place and carries), for the tests of the map's own operations; runs the
// character pass on its own.

#include <memory>
#include <utility>

#include "Base/Gph/GphParticleSystem.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Grenade.h"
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
    // A grenade in flight, as the player's throw leaves it.
    static Grenade* addGrenade(Map& map, std::unique_ptr<Grenade> grenade) {
        map.m_grenades.push_back(std::move(grenade));
        return map.m_grenades.back().get();
    }
    static GphRect* addDecor(Map& map, int layer, std::unique_ptr<GphRect> rect) {
        auto& list = map.m_decorLayers[static_cast<std::size_t>(layer - 1)];
        list.push_back(std::move(rect));
        return list.back().get();
    }
    static void addEffect(Map& map, std::unique_ptr<GphParticleSystem> effect) {
        map.m_effects.push_back(std::move(effect));
    }
    static void setShoesTimer(Map& map, int ms) { map.m_shoesTimer = ms; }
    static void setArmorTimer(Map& map, int ms) { map.m_armorTimer = ms; }
    // The character pass of the frame alone, after the player's box is
    // taken as the frame takes it.
    static void runCharacterPass(Map& map, int ms) {
        map.takePlayerBox();
        map.updateCharacters(ms, ms / 1000.0);
    }
    static void setEndCountdown(Map& map, int countdown, int exitCode) {
        map.m_endCountdown = countdown;
        map.m_exitCode = exitCode;
    }
    static void setRememberedCamera(Map& map, double x, double y) {
        map.m_rememberedCameraX = x;
        map.m_rememberedCameraY = y;
    }
    static void setCameraCarryY(Map& map, double carry) { map.m_cameraCarryY = carry; }
    // Index 0 to 8 for decor layers 1 to 9.
    static void setParallaxCarry(Map& map, int index, double x, double y) {
        map.m_parallaxCarryX[static_cast<std::size_t>(index)] = x;
        map.m_parallaxCarryY[static_cast<std::size_t>(index)] = y;
    }
    // The decor's share of a camera move of (dx, dy), as the frame makes it.
    static void moveParallax(Map& map, double dx, double dy) { map.moveParallax(dx, dy); }
    static void setIntents(Map& map, bool left, bool right, bool up, bool down) {
        map.m_intentLeft = left;
        map.m_intentRight = right;
        map.m_intentUp = up;
        map.m_intentDown = down;
    }
};
