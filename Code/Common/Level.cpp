#include "Code/Common/Level.h"

#include <fstream>
#include <istream>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/TagText.h"
#include "Base/Snd/SndMusic.h"
#include "Code/Common/LevelListener.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Player.h"

namespace {

// The first line of a level file is read into a buffer of this size.
constexpr int firstLineSize = 200;

}  // namespace

Level::Level(LevelListener* listener, Player* player) : m_listener(listener), m_player(player) {}

Level::~Level() {
    m_currentMap = nullptr;
    m_maps.clear();
    if (m_music) {
        m_music->stop(0);
        m_music.reset();
    }
}

int Level::read(const std::string& fileName, bool placeCamera, bool showObjective) {
    const std::string path =
        PathManager::instance()->getRoot() + "Levels" + PathManager::getSeparator() + fileName;
    std::ifstream file(path);
    if (!file) {
        KM_LOG("ERROR! Failed to open " + path + " for read.");
        m_errorOffset = -1;
        return -1;
    }
    return read(file, fileName, placeCamera, showObjective);
}

int Level::read(std::istream& in, const std::string& fileName, bool placeCamera, bool showObjective) {
    m_fileName = fileName;
    m_errorOffset = -1;
    // The first line is skipped whatever it holds; one of 200 characters or
    // more breaks the stream, and the read fails on the empty token.
    char firstLine[firstLineSize];
    in.getline(firstLine, firstLineSize);
    std::streamoff initialMapOffset = -1;
    TagRecord record(in, "</LEVEL>");
    if (in.fail()) {
        if (in.eof()) {
            KM_LOG("Unexpected end of data before </LEVEL>");
            record.fail();
        } else {
            record.unknown();
        }
    }
    while (record.next()) {
        if (record.field("<CAMERA_X>", m_cameraStartX) || record.field("<CAMERA_Y>", m_cameraStartY)) {
        } else if (record.is("<OBJECTIVE>")) {
            std::string picture;
            if (!TagText::readValue(in, picture) || !TagText::skipToken(in)) {
                record.fail();
            } else if (showObjective) {
                setObjective(picture);
            }
        } else if (record.is("<ERASE_COLOR>")) {
            float red = 0.0f;
            float green = 0.0f;
            float blue = 0.0f;
            float alpha = 0.0f;
            if (!TagText::readValues(in, red, green, blue, alpha) || !TagText::skipToken(in)) {
                record.fail();
            } else if (GphWindow* window = GphWindow::getInstance()) {
                window->setClearColor(red, green, blue, alpha);
            }
        } else if (record.field("<PLAYER_X>", m_playerStartX)) {
            if (!record.failed() && m_player != nullptr) {
                m_player->setX(m_playerStartX);
            }
        } else if (record.field("<PLAYER_Y>", m_playerStartY)) {
            if (!record.failed() && m_player != nullptr) {
                m_player->setY(m_playerStartY);
            }
        } else if (record.field("<INITIAL_MAP>", m_initialMapId)) {
            initialMapOffset = in.tellg();
        } else if (record.is("<MAP>")) {
            auto map = std::make_unique<Map>(this, m_player);
            if (map->read(in) != 0) {
                KM_LOG("Failed to read level map");
                record.fail();
            } else {
                // An id already taken keeps its first map; the new one goes.
                const int id = map->getId();
                m_maps.emplace(id, std::move(map));
            }
        } else if (record.is("<MUSIC>")) {
            std::string name;
            int loop = 0;
            if (!TagText::readValues(in, name, loop) || !TagText::skipToken(in)) {
                record.fail();
            } else {
                m_music = std::make_unique<SndMusic>(name);
                m_music->setLoop(loop != 0);
            }
        } else {
            record.unknown();
        }
    }
    if (record.failed()) {
        in.clear();
        m_errorOffset = in.tellg();
        return -1;
    }
    Map* initial = findMap(m_initialMapId);
    if (initial == nullptr) {
        KM_LOG("Initial map not found: ", m_initialMapId);
        m_errorOffset = initialMapOffset;
        return -1;
    }
    if (placeCamera) {
        initial->initCamera(m_cameraStartX, m_cameraStartY);
    }
    m_currentMap = initial;
    return 0;
}

void Level::update(int /*ms*/) {}

void Level::draw() {}

void Level::startMusic() {}

void Level::stop() {}

void Level::stopMusic() {
    if (m_music) {
        m_music->stop(0);
    }
}

void Level::pause() {}

void Level::resume() {}

bool Level::isShowingHint() const {
    return false;
}

void Level::getPowerUpTimer(int& /*value*/, int& /*maximum*/) const {}

int Level::countTreasures() const {
    int count = 0;
    for (const auto& entry : m_maps) {
        count += entry.second->countTreasures();
    }
    return count;
}

void Level::resetInput() {}

void Level::keyDown(char /*c*/) {}

void Level::keyUp(char /*c*/) {}

void Level::specialKeyDown(int /*key*/) {}

void Level::specialKeyUp(int /*key*/) {}

void Level::restart() {}

void Level::switchMap(int /*mapId*/, double /*x*/, double /*y*/, int /*xRayMs*/, int /*shoesMs*/,
                      int /*armorMs*/, int /*phoneMs*/, int /*launcherMs*/) {}

void Level::findDoorAtPlayer() {}

void Level::setObjective(const std::string& picture) {
    if (m_listener != nullptr) {
        m_listener->setObjective(picture);
    }
}

void Level::playerDied() {
    if (m_listener != nullptr) {
        m_listener->playerDied();
    }
}

void Level::complete(int exitCode) {
    stopMusic();
    if (m_listener != nullptr) {
        m_listener->levelCompleted(m_fileName, exitCode);
    }
}

void Level::treasureFound() {
    if (m_listener != nullptr) {
        m_listener->treasureFound();
    }
}

void Level::findObjects(int id, std::vector<Sprite*>& found) {
    for (const auto& entry : m_maps) {
        entry.second->collectById(id, found);
        if (!found.empty()) {
            return;
        }
    }
}

int Level::saveState(std::ostream& /*out*/) {
    return 0;
}

int Level::restoreState(std::istream& /*in*/) {
    return 0;
}

Map* Level::findMap(int id) const {
    const auto found = m_maps.find(id);
    return found == m_maps.end() ? nullptr : found->second.get();
}
