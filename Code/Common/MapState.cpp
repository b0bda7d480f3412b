// A map's share of a saved game. The block has no tags of its own: its
// values come in a fixed order (cut-scene, backdrop, decor, barriers, items,
// doors, platforms, hammers, obstacles, thrown grenades, switches,
// characters, the remembered camera, the power-up timers, the end countdown
// and exit code, the walk into a door) and are read back onto a map built
// again from the same level file, which has the same objects in the same
// list order. Every record is read by its own object; its tags are then
// compared with the tags the object writes back, so that a record that has
// been cut, damaged or read out of step is refused instead of applied.
#include <cmath>
#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "Base/App/Log.h"
#include "Base/App/Sprite.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Switch.h"

namespace CS = CharacterState;

namespace {

// Nothing in play moves faster than this (px/s); a saved speed beyond it is
// damage.
constexpr double speedLimit = 1.0e5;
// More grenades than this in flight at once is damage.
constexpr int maxThrownGrenades = 256;

bool isPosition(double value) {
    return std::fabs(value) <= Map::savedPositionLimit;
}

bool isSpeed(double value) {
    return std::fabs(value) <= speedLimit;
}

// A sprite record put the sprite somewhere a map can hold it, at a sane size.
bool isPlaced(const Sprite& sprite) {
    return isPosition(sprite.getX()) && isPosition(sprite.getY()) && sprite.getHeight() >= 0.0 &&
           sprite.getWidth() >= 0.0 && isPosition(sprite.getHeight()) && isPosition(sprite.getWidth());
}

bool isPlaced(const Barrier& barrier) {
    return isPosition(barrier.left()) && isPosition(barrier.right()) && isPosition(barrier.top()) &&
           isPosition(barrier.bottom());
}

// States in which a creature shows the picture of that very state; a kind
// without one cannot be in it. (Other states are shown with a picture of
// another state by some kinds: a falling icicle keeps its hanging picture,
// a switched-off turret its working one.)
bool needsOwnPicture(int state) {
    return (state >= CS::StandLeft && state <= CS::WalkRight) || state == CS::RunLeft ||
           state == CS::RunRight || (state >= CS::JumpLeft && state <= CS::AttackRight);
}

// A stream buffer over the caller's that hands every character on one at a
// time (so it never reads ahead of what was taken) and keeps a copy of what
// was taken since the last start().
class RecordingBuffer : public std::streambuf {
public:
    explicit RecordingBuffer(std::streambuf* source) : m_source(source) {}

    void start() { m_text.clear(); }
    const std::string& text() const { return m_text; }

protected:
    int_type underflow() override { return m_source->sgetc(); }
    int_type uflow() override {
        const int_type c = m_source->sbumpc();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            m_text.push_back(traits_type::to_char_type(c));
        }
        return c;
    }

private:
    std::streambuf* m_source;
    std::string m_text;
};

// Reads a map's block through a recording buffer over the caller's stream.
class StateReader {
public:
    explicit StateReader(std::streambuf* source) : m_buffer(source), m_in(&m_buffer) {}

    std::istream& stream() { return m_in; }

    // One record: its opening tag, then the object's own reader; then the
    // tags taken must be exactly those the object writes back. False (logged)
    // otherwise.
    template <class Read, class Write>
    bool record(const char* what, Read&& read, Write&& write) {
        m_buffer.start();
        std::string opening;
        if (!TagText::readToken(m_in, opening)) {
            KM_LOG("Unexpected end of saved game before a record: ", what);
            return false;
        }
        if (read(m_in) != 0) {
            KM_LOG("Failed to restore record: ", what);
            return false;
        }
        m_written.str(std::string());
        m_written.clear();
        if (write(m_written) != 0) {
            KM_LOG("Failed to write back restored record: ", what);
            return false;
        }
        TagText::collectTags(m_buffer.text(), m_readTags);
        TagText::collectTags(m_written.str(), m_writtenTags);
        if (m_readTags == m_writtenTags) {
            return true;
        }
        std::size_t i = 0;
        while (i < m_readTags.size() && i < m_writtenTags.size() && m_readTags[i] == m_writtenTags[i]) {
            ++i;
        }
        const std::string expected = i < m_writtenTags.size() ? m_writtenTags[i] : "(none)";
        const std::string found = i < m_readTags.size() ? m_readTags[i] : "(none)";
        KM_LOG("Damaged " + std::string(what) + " record in saved game: expected " + expected + ", found " +
               found);
        return false;
    }

    // A Sprite's saved record (read / write), placed inside the world.
    bool sprite(const char* what, Sprite& object) {
        if (!record(
                what, [&object](std::istream& in) { return object.read(in); },
                [&object](std::ostream& out) { return object.write(out); })) {
            return false;
        }
        if (!isPlaced(object)) {
            KM_LOG("Position out of range in saved game: ", what);
            return false;
        }
        return true;
    }

    // x and y of a position, inside the world.
    bool position(double& x, double& y) {
        if (!TagText::readValues(m_in, x, y)) {
            KM_LOG("Failed to read a position of the saved map state");
            return false;
        }
        if (!isPosition(x) || !isPosition(y)) {
            KM_LOG("Position out of range in saved game: ", x);
            return false;
        }
        return true;
    }

    // A power-up timer: running up to its full duration, or ended at most
    // one duration below 0.
    bool timer(int& value, int duration) {
        if (!TagText::readValue(m_in, value)) {
            KM_LOG("Failed to read a power-up timer");
            return false;
        }
        if (value > duration || value < -duration) {
            KM_LOG("Power-up timer out of range in saved game: ", value);
            return false;
        }
        return true;
    }

private:
    RecordingBuffer m_buffer;
    std::istream m_in;
    std::ostringstream m_written;
    std::vector<std::string> m_readTags;
    std::vector<std::string> m_writtenTags;
};

}  // namespace

int Map::saveState(std::ostream& out) {
    if (m_cutScene != nullptr && m_cutScene->saveState(out) != 0) {
        return -1;
    }
    if (m_backdrop != nullptr) {
        const ShpCoord* position = m_backdrop->getPosition();
        out << position->x() << ' ' << position->y() << ' ';
    }
    for (const auto& layer : m_decorLayers) {
        for (const auto& rect : layer) {
            const ShpCoord* position = rect->getPosition();
            out << position->x() << ' ' << position->y() << ' ';
        }
    }
    for (const auto* list : {&m_walls, &m_floors, &m_ceilings}) {
        for (const auto& barrier : *list) {
            if (const int result = barrier->saveState(out); result != 0) {
                return result;
            }
        }
    }
    // Each record's writer decides the result; the first failure ends the
    // block.
    const auto writeAll = [&out](const auto& list) {
        for (const auto& object : list) {
            if (const int result = object->write(out); result != 0) {
                return result;
            }
        }
        return 0;
    };
    int result = writeAll(m_allItems);
    if (result == 0) {
        result = writeAll(m_doors);
    }
    if (result == 0) {
        result = writeAll(m_platforms);
    }
    if (result == 0) {
        result = writeAll(m_hammers);
    }
    if (result == 0) {
        result = writeAll(m_obstacles);
    }
    if (result != 0) {
        return result;
    }
    // Grenades in flight: how many, then each one's lobbed flag (not part of
    // its record) and its record.
    out << m_grenades.size() << ' ';
    for (const auto& grenade : m_grenades) {
        out << (grenade->isLobbed() ? 1 : 0) << ' ';
        if (const int written = grenade->write(out); written != 0) {
            return written;
        }
    }
    result = writeAll(m_switches);
    if (result == 0) {
        result = writeAll(m_characters);
    }
    if (result != 0) {
        return result;
    }
    out << m_rememberedCameraX << ' ' << m_rememberedCameraY << ' ';
    out << m_xRayTimer << ' ' << m_armorTimer << ' ' << m_shoesTimer << ' ' << m_phoneTimer << ' '
        << m_launcherTimer << ' ';
    out << m_endCountdown << ' ' << m_exitCode << ' ';
    // The walk into a door under way: the door's place in the list (-1 for
    // none) and the height the walk started from.
    int doorIndex = -1;
    for (std::size_t i = 0; i < m_doors.size(); ++i) {
        if (m_doors[i].get() == m_doorEntered) {
            doorIndex = static_cast<int>(i);
        }
    }
    out << doorIndex << ' ' << m_moveBackStartY << ' ' << std::endl;
    return out ? 0 : -1;
}

int Map::restoreState(std::istream& in) {
    std::streambuf* source = in.rdbuf();
    if (source == nullptr) {
        return -1;
    }
    StateReader reader(source);
    std::istream& stream = reader.stream();
    const auto fail = [&in]() {
        in.setstate(std::ios::failbit);
        return -1;
    };

    if (m_cutScene != nullptr) {
        CutScene& cutScene = *m_cutScene;
        if (!reader.record(
                "cut-scene", [&cutScene](std::istream& s) { return cutScene.restoreState(s); },
                [&cutScene](std::ostream& s) { return cutScene.saveState(s); })) {
            return fail();
        }
    }
    const auto placeRect = [&reader](GphRect& rect) {
        double x = 0.0;
        double y = 0.0;
        if (!reader.position(x, y)) {
            return false;
        }
        rect.setPosition(ShpCoord(x, y, rect.getPosition()->z()));
        return true;
    };
    if (m_backdrop != nullptr && !placeRect(*m_backdrop)) {
        return fail();
    }
    for (const auto& layer : m_decorLayers) {
        for (const auto& rect : layer) {
            if (!placeRect(*rect)) {
                return fail();
            }
        }
    }
    for (const auto* list : {&m_walls, &m_floors, &m_ceilings}) {
        for (const auto& entry : *list) {
            Barrier& barrier = *entry;
            if (!reader.record(
                    "barrier", [&barrier](std::istream& s) { return barrier.restoreState(s); },
                    [&barrier](std::ostream& s) { return barrier.saveState(s); }) ||
                !isPlaced(barrier)) {
                return fail();
            }
        }
    }
    for (Item* item : m_allItems) {
        if (!reader.sprite("item", *item)) {
            return fail();
        }
        if (!item->isCollected()) {
            continue;
        }
        // Taken before the game was saved: among the pop-ups (hidden), never
        // to be taken again.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].get() == item) {
                m_popups.push_back(std::move(m_items[i]));
                m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    for (const auto& door : m_doors) {
        if (!reader.sprite("door", *door)) {
            return fail();
        }
    }
    for (const auto& platform : m_platforms) {
        if (!reader.sprite("platform", *platform)) {
            return fail();
        }
    }
    for (const auto& hammer : m_hammers) {
        if (!reader.sprite("hammer", *hammer)) {
            return fail();
        }
        const Hazard* hazard = hammer->getHazard();
        if (!isSpeed(hammer->getVerticalSpeed()) || (hazard != nullptr && !isPlaced(*hazard))) {
            KM_LOG("Hammer out of range in saved game");
            return fail();
        }
    }
    for (const auto& obstacle : m_obstacles) {
        if (!reader.sprite("obstacle", *obstacle)) {
            return fail();
        }
        if (!isSpeed(obstacle->getFallSpeed()) ||
            (obstacle->getFloorBarrier() != nullptr && !isPlaced(*obstacle->getFloorBarrier())) ||
            (obstacle->getWallBarrier() != nullptr && !isPlaced(*obstacle->getWallBarrier()))) {
            KM_LOG("Obstacle out of range in saved game");
            return fail();
        }
    }
    // A map read from its level file holds no thrown grenade: each saved one
    // is made again.
    int grenadeCount = 0;
    if (!TagText::readValue(stream, grenadeCount)) {
        KM_LOG("Failed to read the count of thrown grenades");
        return fail();
    }
    if (grenadeCount < 0 || grenadeCount > maxThrownGrenades) {
        KM_LOG("Thrown grenade count out of range in saved game: ", grenadeCount);
        return fail();
    }
    for (int i = 0; i < grenadeCount; ++i) {
        bool lobbed = true;
        if (!TagText::readValue(stream, lobbed)) {
            KM_LOG("Failed to read a thrown grenade");
            return fail();
        }
        auto grenade = std::make_unique<Grenade>();
        grenade->setLobbed(lobbed);
        if (!reader.sprite("thrown grenade", *grenade)) {
            return fail();
        }
        if (!isSpeed(grenade->getVelocityX()) || !isSpeed(grenade->getVelocityY())) {
            KM_LOG("Thrown grenade speed out of range in saved game");
            return fail();
        }
        m_grenades.push_back(std::move(grenade));
    }
    for (const auto& lever : m_switches) {
        if (!reader.sprite("switch", *lever)) {
            return fail();
        }
    }
    for (const auto& entry : m_characters) {
        Character& character = *entry;
        if (!reader.sprite("character", character)) {
            return fail();
        }
        if (character.getHitPoints() < 0) {
            KM_LOG("Negative hit points in saved game: ", character.getHitPoints());
            return fail();
        }
        const int state = character.getState();
        if (state != character.getHomeState() && needsOwnPicture(state) &&
            character.findAnimation(state) == nullptr) {
            // Its kind has no picture for that state: back to the state its
            // level record gave it, facing as saved.
            KM_LOG("Character state without a picture in saved game: ", state);
            character.setState(character.getHomeState());
            character.applyStateAnimation();
        }
    }

    double cameraX = 0.0;
    double cameraY = 0.0;
    if (!reader.position(cameraX, cameraY)) {
        return fail();
    }
    int xRay = 0;
    int armor = 0;
    int shoes = 0;
    int phone = 0;
    int launcher = 0;
    if (!reader.timer(xRay, GameConstants::longPowerUpMs) ||
        !reader.timer(armor, GameConstants::longPowerUpMs) ||
        !reader.timer(shoes, GameConstants::longPowerUpMs) ||
        !reader.timer(phone, GameConstants::phonePowerUpMs) ||
        !reader.timer(launcher, GameConstants::launcherPowerUpMs)) {
        return fail();
    }
    int endCountdown = 0;
    int exitCode = 0;
    int doorIndex = -1;
    double moveBackStartY = 0.0;
    if (!TagText::readValues(stream, endCountdown, exitCode, doorIndex, moveBackStartY)) {
        KM_LOG("Failed to read the end of the saved map state");
        return fail();
    }
    if (endCountdown < 0 || doorIndex < -1 || doorIndex >= static_cast<int>(m_doors.size()) ||
        !isPosition(moveBackStartY)) {
        KM_LOG("Map state out of range in saved game: ", endCountdown);
        return fail();
    }

    m_rememberedCameraX = cameraX;
    m_rememberedCameraY = cameraY;
    m_xRayTimer = xRay;
    m_armorTimer = armor;
    m_shoesTimer = shoes;
    m_phoneTimer = phone;
    m_launcherTimer = launcher;
    m_endCountdown = endCountdown;
    m_exitCode = exitCode;
    m_doorEntered = doorIndex >= 0 ? m_doors[static_cast<std::size_t>(doorIndex)].get() : nullptr;
    m_moveBackStartY = moveBackStartY;

    // The running power-ups take effect again as when they were picked up;
    // the armor and the shoes need nothing here.
    if (m_xRayTimer > 0) {
        setXRayEffect(true);
    }
    if (m_phoneTimer > 0) {
        setMachinesSwitchedOff(true);
    }
    if (m_launcherTimer > 0 && m_player != nullptr) {
        m_player->setArmed(true);
    }
    return 0;
}
