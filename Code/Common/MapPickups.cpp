// The end of the frame that deals with what the player takes and reaches:
// the pop-ups rising and fading, items taken by kind, the power-up
// countdowns with their end effects, and the exits that start the level's
// end countdown.
#include "Code/Common/Map.h"

#include <algorithm>

#include "Code/Common/Exit.h"
#include "Code/Common/Level.h"
#include "Code/Krel/Armor.h"
#include "Code/Krel/Diamond.h"
#include "Code/Krel/GrenadeLauncher.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Phone.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Shoes.h"
#include "Code/Krel/Treasure.h"
#include "Code/Krel/XRayGlasses.h"

namespace {

// How far inside the player's sides an item's x must lie to be taken: more
// while standing, so that a player at rest does not take what lies at its
// elbow.
constexpr double standingMargin = 25.0;
constexpr double movingMargin = 10.0;
// The band around an item's y that must meet the player's box.
constexpr double itemBand = 10.0;
// A hint item's box shows this far above the top of the player's box,
// moved as little as it takes to show whole in the view.
constexpr double hintRise = 105.0;
// The end countdown starts here for the main exit (the level ends about
// 1500 ms later), at 1 for every other exit and the goal (about 3000 ms).
constexpr int mainExitCountdown = 1500;
constexpr int mainExitCode = 1;

bool isStanding(int state) {
    return state == 1 || state == 2;
}

}  // namespace

void Map::updatePickups(double dt) {
    for (const auto& popup : m_popups) {
        popup->update(dt);
    }
    if (m_items.empty() || m_player == nullptr || m_player->isDying()) {
        return;
    }
    // Room for every item still lying here, so that taking one later never
    // grows the pop-up list in the middle of play.
    if (m_popups.capacity() - m_popups.size() < m_items.size()) {
        m_popups.reserve(m_popups.size() + m_items.size());
    }
    const PlayerBox& box = m_playerBox;
    const double margin = isStanding(m_player->getState()) ? standingMargin : movingMargin;
    for (std::size_t i = 0; i < m_items.size();) {
        Item& item = *m_items[i];
        item.update(dt);
        const double x = item.getX();
        const double y = item.getY();
        if (!(x - margin >= box.left && x + margin <= box.right && y + itemBand >= box.bottom &&
              y - itemBand <= box.top)) {
            ++i;
            continue;
        }
        item.setCollected(true, true);
        applyPickUp(item);
        m_popups.push_back(std::move(m_items[i]));
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Map::applyPickUp(Item& item) {
    Player& player = *m_player;
    const int kind = item.getKind();
    // Each kind's values come from its own class; an item whose class does
    // not match its kind is taken without an effect.
    if (ItemKind::isTreasure(kind)) {
        if (auto* treasure = dynamic_cast<Treasure*>(&item)) {
            player.addScore(treasure->getPoints());
            if (m_level != nullptr) {
                m_level->treasureFound();
            }
        }
        return;
    }
    switch (kind) {
        case ItemKind::Hint:
            if (auto* hint = dynamic_cast<Hint*>(&item)) {
                double boxX = m_playerBox.x;
                double boxY = m_playerBox.top + hintRise;
                keepHintInView(boxX, boxY);
                showHint(*hint, boxX, boxY);
                if (!hint->getText().empty() && m_level != nullptr) {
                    m_level->setObjective(hint->getText());
                }
            }
            break;
        case ItemKind::Grenade:
            player.addGrenades(1);
            break;
        case ItemKind::ExtraLife:
            player.addLife();
            break;
        case ItemKind::Health:
            player.addApples(1);
            break;
        case ItemKind::XRayGlasses:
            if (auto* glasses = dynamic_cast<XRayGlasses*>(&item)) {
                m_xRayTimer = glasses->getDuration();
                setXRayEffect(true);
            }
            break;
        case ItemKind::Armor:
            if (auto* armor = dynamic_cast<Armor*>(&item)) {
                m_armorTimer = armor->getDuration();
            }
            break;
        case ItemKind::Diamond:
            if (auto* diamond = dynamic_cast<Diamond*>(&item)) {
                // The goal: the level ends about 3000 ms later with the main
                // exit's code; the diamond's own sound is its only fanfare.
                player.addScore(diamond->getValue());
                player.clearInput();
                player.loseEquipment();
                if (m_level != nullptr) {
                    m_level->stopMusic();
                }
                m_exitCode = mainExitCode;
                m_endCountdown = 1;
            }
            break;
        case ItemKind::Shoes:
            if (auto* shoes = dynamic_cast<Shoes*>(&item)) {
                m_shoesTimer = shoes->getDuration();
                player.setShoes(true);
            }
            break;
        case ItemKind::Phone:
            if (auto* phone = dynamic_cast<Phone*>(&item)) {
                m_phoneTimer = phone->getDuration();
                setMachinesSwitchedOff(true);
            }
            break;
        case ItemKind::GrenadeLauncher:
            if (auto* launcher = dynamic_cast<GrenadeLauncher*>(&item)) {
                m_launcherTimer = launcher->getDuration();
                player.setArmed(true);
            }
            break;
        default:
            break;
    }
}

void Map::updatePowerUps(int ms) {
    // In this order: shoes, phone, x-ray, armor, launcher. A timer runs while
    // above 0; the armor and launcher timers keep the value they end on (0
    // or below), which every reader takes as not running.
    if (m_shoesTimer > 0) {
        m_shoesTimer -= ms;
        if (m_shoesTimer <= 0) {
            if (m_player != nullptr) {
                m_player->setShoes(false);
            }
            m_shoesTimer = 0;
            playAtCamera(m_powerDownSound);
        }
    }
    if (m_phoneTimer > 0) {
        m_phoneTimer -= ms;
        if (m_phoneTimer <= 0) {
            setMachinesSwitchedOff(false);
            m_phoneTimer = 0;
            playAtCamera(m_robotOnSound);
        }
    }
    if (m_xRayTimer > 0) {
        m_xRayTimer -= ms;
        if (m_xRayTimer <= 0) {
            setXRayEffect(false);
            m_xRayTimer = 0;
            playAtCamera(m_powerDownSound);
        }
    }
    if (m_armorTimer > 0) {
        m_armorTimer -= ms;
        if (m_armorTimer <= 0) {
            playAtCamera(m_powerDownSound);
        }
    }
    if (m_launcherTimer > 0) {
        m_launcherTimer -= ms;
        if (m_launcherTimer <= 0) {
            if (m_player != nullptr) {
                m_player->setArmed(false);
            }
            playAtCamera(m_powerDownSound);
        }
    }
}

void Map::updateExits() {
    if (m_player == nullptr) {
        return;
    }
    const PlayerBox& box = m_playerBox;
    // Every exit is tried: each one that holds the player plays its sound,
    // and the last of them decides the code and the countdown.
    for (const auto& entry : m_exits) {
        const Exit& exit = *entry;
        if (m_player->isDying() || !(exit.left() <= box.x && box.x <= exit.right() &&
                                     box.bottom <= exit.top() && box.top >= exit.bottom())) {
            continue;
        }
        m_player->clearInput();
        m_player->loseEquipment();
        if (m_level != nullptr) {
            m_level->stopMusic();
        }
        m_exitCode = exit.getCode();
        m_endCountdown = 1;
        if (m_exitCode == mainExitCode) {
            playAtCamera(m_victorySound);
            m_endCountdown = mainExitCountdown;
        } else {
            playAtCamera(m_victory2Sound);
        }
    }
}
