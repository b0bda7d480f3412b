/*
 * Loads an obstacle from its level record, saves and restores its changing state, and runs its
 * three sounds. The level record supplies picture, sounds, properties and both barriers; a saved
 * record only fills in barriers that already exist, so readLevel or the two setters must come
 * before read and write. The floor is reached through a plain pointer that stays valid for the
 * obstacle's use after the map has taken ownership, as long as the map keeps the floor alive.
 */
#include "Code/Krel/Obstacle.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Barrier.h"

namespace {

// Obstacles are sorted with the actors when the map draws them.
constexpr double obstacleDepth = -10.0;

// A sound name that leaves the resource folder fails the record.
bool acceptSound(TagRecord& record, const std::string& name) {
    if (PathManager::acceptResourceName(name)) {
        return true;
    }
    record.fail();
    return false;
}

}  // namespace

Obstacle::Obstacle(Map* map) : MapPiece(map) {}

Obstacle::~Obstacle() = default;

int Obstacle::readLevel(std::istream& in) {
    TagRecord record(in, "</OBSTACLE>");
    while (record.next()) {
        int imageId = 0;
        std::string soundName;
        if (record.field("<ANIMATION>", imageId)) {
            if (!record.failed() && attachSquarePicture(imageId, obstacleDepth) != 0) {
                record.fail();
            }
        } else if (record.field("<FALL_SOUND>", soundName)) {
            if (!record.failed() && acceptSound(record, soundName)) {
                m_fallSound = SndEffectHandle(soundName);
            }
        } else if (record.field("<CRASH_SOUND>", soundName)) {
            if (!record.failed() && acceptSound(record, soundName)) {
                m_crashSound = SndEffectHandle(soundName);
            }
        } else if (record.field("<PUSH_SOUND>", soundName)) {
            if (!record.failed() && acceptSound(record, soundName)) {
                m_pushSound = SndEffectHandle(soundName);
                // Looping is set on the new handle, after the assignment that replaced the old
                // one.
                m_pushSound.setLoop(true);
            }
        } else if (record.is("<LOCATION>")) {
            if (readLocation(in, obstacleDepth) != 0) {
                record.fail();
            }
        } else if (record.is("<PROPERTIES>")) {
            bool pushable = false;
            bool second = false;
            int value = 0;
            bool fourth = false;
            std::string closing;
            // The values go into locals first, so a broken element leaves all four members as they
            // were.
            if (TagText::readValues(in, pushable, second, value, fourth, closing)) {
                m_pushable = pushable;
                m_secondProperty = second;
                m_propertyValue = value;
                m_fourthProperty = fourth;
            } else {
                record.fail();
            }
        } else if (record.is("<FLOOR>") || record.is("<WALL>")) {
            const bool floor = record.is("<FLOOR>");
            auto barrier = readBarrierElement(in);
            if (!barrier) {
                record.fail();
            } else if (floor) {
                setFloorBarrier(std::move(barrier));
            } else {
                setWallBarrier(std::move(barrier));
            }
        } else {
            record.unknown();
        }
    }
    if (record.result() != 0) {
        return -1;
    }
    // The map moves and tests both barriers of every obstacle.
    if (m_floor == nullptr) {
        KM_LOG("Missing floor barrier in obstacle");
        return -1;
    }
    if (!m_wall) {
        KM_LOG("Missing wall barrier in obstacle");
        return -1;
    }
    return 0;
}

void Obstacle::setFloorBarrier(std::unique_ptr<Barrier> floor) {
    // A floor still owned here is deleted by this assignment; one the map has taken is not, since
    // m_ownedFloor is then empty. A null floor clears both pointers.
    m_ownedFloor = std::move(floor);
    m_floor = m_ownedFloor.get();
}

void Obstacle::setWallBarrier(std::unique_ptr<Barrier> wall) {
    m_wall = std::move(wall);
}

std::unique_ptr<Barrier> Obstacle::takeFloorBarrier() {
    // Only the ownership moves: m_floor keeps its value, and a second call returns null.
    return std::move(m_ownedFloor);
}

void Obstacle::playFallSound() {
    m_fallSound.playAt(getX(), getY());
}

void Obstacle::stopFallSound() {
    m_fallSound.stop();
}

void Obstacle::playCrashSound() {
    // Without a crash sound the fall sound is left as it is.
    if (!m_crashSound.loaded()) {
        return;
    }
    m_fallSound.stop();
    m_crashSound.playAt(getX(), getY());
}

void Obstacle::updateSounds() {
    if (m_pushSound.loaded()) {
        // An obstacle without a picture counts as out of view.
        const bool inView = m_graphic && m_graphic->isVisible();
        const bool playing = m_pushSound.isPlaying();
        // A push that goes on in view matches neither branch, so the loop is not restarted each
        // frame. Leaving the view stops it even while pushed, and it starts again once the block
        // is back in view.
        if (m_pushed && !playing && inView) {
            // Looping: it goes on until a frame without a push stops it.
            m_pushSound.playAt(getX(), getY());
        } else if (playing && (!m_pushed || !inView)) {
            m_pushSound.stop();
        }
    }
    // This stands outside the push sound's test, so the fall sound follows the block even when no
    // push sound is loaded.
    m_fallSound.setPosition(ShpCoord(getX(), getY(), 0.0));
}

int Obstacle::read(std::istream& in) {
    if (m_floor == nullptr || !m_wall) {
        KM_LOG("Obstacle without its floor and wall barriers");
        return -1;
    }
    int value = 0;
    double fallSpeed = 0.0;
    std::string tag;
    if (!TagText::readValues(in, value, fallSpeed, tag)) {
        KM_LOG("Failed to read obstacle");
        return -1;
    }
    // These two are taken over before the barriers and the sprite are read, so a later -1 leaves
    // them already changed.
    m_propertyValue = value;
    m_fallSpeed = fallSpeed;
    // Each block's opening token is consumed before its reader runs: the floor's was the last
    // value read above, the wall's and the sprite's are read here. Their text is not compared.
    if (m_floor->restoreState(in) != 0 || !TagText::readValue(in, tag) || m_wall->restoreState(in) != 0 ||
        !TagText::readValue(in, tag) || Sprite::read(in) != 0) {
        KM_LOG("Failed to read obstacle");
        return -1;
    }
    return readEndTag(in, "</OBSTACLE>");
}

int Obstacle::write(std::ostream& out) {
    if (m_floor == nullptr || !m_wall) {
        KM_LOG("Obstacle without its floor and wall barriers");
        return -1;
    }
    // The pushable flag, the other two flags and the sounds are not written; they have to come
    // from the level record again.
    out << "<OBSTACLE> " << m_propertyValue << ' ' << m_fallSpeed << ' ';
    int result = m_floor->saveState(out);
    if (result == 0) {
        result = m_wall->saveState(out);
    }
    if (result != 0) {
        return result;
    }
    return writeSpriteAndEnd(out, "</OBSTACLE>");
}
