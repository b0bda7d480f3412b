#include "Code/Krel/Obstacle.h"

#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"

namespace {

constexpr double defaultPictureSize = 100.0;
// Obstacles are sorted with the actors when the map draws them.
constexpr double obstacleDepth = -10.0;

// One barrier block after its element's tag: the "<BARRIER>" tag, the body
// and the element's closing token; null (logged) when broken.
std::unique_ptr<Barrier> readBarrierElement(std::istream& in) {
    std::string barrierTag;
    auto barrier = std::make_unique<Barrier>();
    std::string closing;
    if (!TagText::readValue(in, barrierTag) || barrier->read(in) != 0 || !TagText::readValue(in, closing)) {
        KM_LOG("Failed to read barrier");
        return nullptr;
    }
    return barrier;
}

}  // namespace

Obstacle::Obstacle(Map* map) : m_map(map) {}

Obstacle::~Obstacle() = default;

int Obstacle::readLevel(std::istream& in) {
    TagRecord record(in, "</OBSTACLE>");
    while (record.next()) {
        int imageId = 0;
        std::string soundName;
        if (record.field("<ANIMATION>", imageId)) {
            if (!record.failed() && attachPicture(imageId) != 0) {
                record.fail();
            }
        } else if (record.field("<FALL_SOUND>", soundName)) {
            if (!record.failed()) {
                m_fallSound = SndEffectHandle(soundName);
            }
        } else if (record.field("<CRASH_SOUND>", soundName)) {
            if (!record.failed()) {
                m_crashSound = SndEffectHandle(soundName);
            }
        } else if (record.field("<PUSH_SOUND>", soundName)) {
            if (!record.failed()) {
                m_pushSound = SndEffectHandle(soundName);
                m_pushSound.setLoop(true);
            }
        } else if (record.is("<LOCATION>")) {
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            std::string closing;
            if (TagText::readValues(in, x, y, width, height, closing)) {
                Sprite::setPosition(x, y, obstacleDepth);
                setSize(height, width, true);
                if (m_graphic) {
                    m_graphic->setLength(width);
                    m_graphic->setWidth(height);
                }
            } else {
                record.fail();
            }
        } else if (record.is("<PROPERTIES>")) {
            bool pushable = false;
            bool second = false;
            int value = 0;
            bool fourth = false;
            std::string closing;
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

int Obstacle::attachPicture(int imageId) {
    GphAnimatedTexture* image = m_map != nullptr ? m_map->findImage(imageId) : nullptr;
    if (image == nullptr) {
        KM_LOG("Failed to retrieve animation");
        return -1;
    }
    const ShpCoord origin(0.0, 0.0, obstacleDepth);
    auto graphic = std::make_unique<GphRect>(defaultPictureSize, defaultPictureSize, &origin, image, false);
    setGraphic(graphic.get());
    m_graphic = std::move(graphic);
    m_graphic->render();
    Sprite::setPosition(0.0, 0.0, obstacleDepth);
    setSize(defaultPictureSize, defaultPictureSize, true);
    return 0;
}

void Obstacle::setFloorBarrier(std::unique_ptr<Barrier> floor) {
    m_ownedFloor = std::move(floor);
    m_floor = m_ownedFloor.get();
}

void Obstacle::setWallBarrier(std::unique_ptr<Barrier> wall) {
    m_wall = std::move(wall);
}

std::unique_ptr<Barrier> Obstacle::takeFloorBarrier() {
    return std::move(m_ownedFloor);
}

void Obstacle::playFallSound() {
    m_fallSound.playAt(getX(), getY());
}

void Obstacle::stopFallSound() {
    m_fallSound.stop();
}

void Obstacle::playCrashSound() {
    if (!m_crashSound.loaded()) {
        return;
    }
    m_fallSound.stop();
    m_crashSound.playAt(getX(), getY());
}

void Obstacle::updateSounds() {
    if (m_pushSound.loaded()) {
        const bool inView = m_graphic && m_graphic->isVisible();
        const bool playing = m_pushSound.isPlaying();
        if (m_pushed && !playing && inView) {
            // Looping: it goes on until a frame without a push stops it.
            m_pushSound.playAt(getX(), getY());
        } else if (playing && (!m_pushed || !inView)) {
            m_pushSound.stop();
        }
    }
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
    m_propertyValue = value;
    m_fallSpeed = fallSpeed;
    if (m_floor->restoreState(in) != 0 || !TagText::readValue(in, tag) || m_wall->restoreState(in) != 0 ||
        !TagText::readValue(in, tag) || Sprite::read(in) != 0) {
        KM_LOG("Failed to read obstacle");
        return -1;
    }
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before </OBSTACLE>");
        return -1;
    }
    return 0;
}

int Obstacle::write(std::ostream& out) {
    if (m_floor == nullptr || !m_wall) {
        KM_LOG("Obstacle without its floor and wall barriers");
        return -1;
    }
    out << "<OBSTACLE> " << m_propertyValue << ' ' << m_fallSpeed << ' ';
    int result = m_floor->saveState(out);
    if (result == 0) {
        result = m_wall->saveState(out);
    }
    if (result == 0) {
        result = Sprite::write(out);
    }
    if (result != 0) {
        return result;
    }
    out << "</OBSTACLE>" << std::endl;
    return out ? 0 : -1;
}
