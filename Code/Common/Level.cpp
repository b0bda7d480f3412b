#include "Code/Common/Level.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "Base/App/DamagedData.h"
#include "Base/App/DataFile.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Base/Snd/SndMusic.h"
#include "Code/Common/LevelListener.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Player.h"

namespace {

// The first line of a level file is read into a buffer of this size.
constexpr int firstLineSize = 200;
// The longest level file name taken from a saved game.
constexpr std::size_t maxFileNameLength = 255;

// The version of a level file: its bytes' 64-bit FNV-1a checksum in 16
// hexadecimal digits.
std::string versionOf(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The form versionOf writes.
bool isVersionText(const std::string& text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The player leaves the map: its characters are told (sounds of their own
// stop).
void tellLeaving(Map* map) {
    if (map == nullptr) {
        return;
    }
    for (const auto& character : map->getCharacters()) {
        character->onMapEvent(MapEvent::Left);
    }
}

}  // namespace

Level::Level(LevelListener* listener, Player* player) : m_listener(listener), m_player(player) {
    // A level starts with the hero at rest: nothing of the last level's final
    // frame (a jump, held keys, a slide, a throw) carries into it. A loaded
    // game reads the hero's saved state after this.
    if (m_player != nullptr) {
        m_player->resetMotion();
    }
}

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
    // Read whole, so that a saved game can name the version it belongs to;
    // only a regular file, never waited on (a pipe in its place).
    std::string bytes;
    std::string why;
    if (!DataFile::read(path, bytes, &why)) {
        KM_LOG("ERROR! Failed to open " + path + " for read.");
        m_errorOffset = -1;
        DamagedData::report(DamagedData::Kind::Level, path, why);
        return -1;
    }
    m_fileVersion = versionOf(bytes);
    std::istringstream text(bytes);
    const int result = read(text, fileName, placeCamera, showObjective);
    if (result != 0) {
        DamagedData::report(DamagedData::Kind::Level, path,
                            bytes.empty()         ? std::string("empty")
                            : m_errorOffset >= 0 ? "damaged at byte " + std::to_string(m_errorOffset)
                                                 : std::string("damaged"));
    }
    return result;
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
            if (!TagText::readValue(in, picture) || !TagText::skipToken(in) ||
                !PathManager::acceptResourceName(picture)) {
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
            if (!TagText::readValues(in, name, loop) || !TagText::skipToken(in) ||
                !PathManager::acceptResourceName(name)) {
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

void Level::update(int ms) {
    // A step that does not advance time changes nothing.
    if (ms <= 0) {
        return;
    }
    if (!m_started || m_paused || m_over || m_currentMap == nullptr) {
        return;
    }
    // Like the main loop, a frame longer than the longest it plays drops the
    // rest.
    m_pendingMs += ms > kLongestFrameMs ? kLongestFrameMs : ms;
    while (m_pendingMs >= m_worldStepMs) {
        m_pendingMs -= m_worldStepMs;
        // A step may switch the current map, restart the level after a lost
        // life, or end it.
        m_currentMap->update(m_worldStepMs);
        if (!m_started || m_paused || m_over || m_currentMap == nullptr) {
            m_pendingMs = 0;
            return;
        }
    }
}

void Level::setWorldStep(int ms) {
    m_worldStepMs = ms < 1 ? 1 : (ms > kLongestFrameMs ? kLongestFrameMs : ms);
    if (m_pendingMs >= m_worldStepMs) {
        m_pendingMs = 0;
    }
}

void Level::draw() {
    if (m_currentMap != nullptr) {
        m_currentMap->draw();
    }
}

void Level::startMusic() {
    m_started = true;
    if (m_music) {
        m_music->play();
    }
}

void Level::stop() {
    m_started = false;
    stopMusic();
}

void Level::stopMusic() {
    if (m_music) {
        m_music->stop(0);
    }
}

void Level::pause() {
    m_paused = true;
    if (m_music) {
        m_music->pause();
    }
    if (m_currentMap != nullptr) {
        m_currentMap->pause();
    }
}

void Level::resume() {
    m_paused = false;
    if (m_music) {
        m_music->resume();
    }
}

bool Level::isShowingHint() const {
    return m_currentMap != nullptr && m_currentMap->isShowingHint();
}

void Level::getPowerUpTimer(int& value, int& maximum) const {
    if (m_currentMap == nullptr) {
        value = 0;
        maximum = 0;
        return;
    }
    m_currentMap->getPowerUpTimer(value, maximum);
}

int Level::countTreasures() const {
    int count = 0;
    for (const auto& entry : m_maps) {
        count += entry.second->countTreasures();
    }
    return count;
}

void Level::resetInput() {
    if (m_currentMap != nullptr) {
        m_currentMap->resetInput();
    }
}

bool Level::acceptsKeys() const {
    return m_currentMap != nullptr && m_player != nullptr && m_currentMap->hasBeenDrawn();
}

void Level::keyDown(char c) {
    if (!acceptsKeys()) {
        return;
    }
    if (!m_currentMap->isShowingHint()) {
        m_player->onCharDown(c);
    } else {
        // Only the last key pressed during a hint has its release swallowed.
        m_keyHeldForHint = true;
        m_heldIsSpecial = false;
        m_heldCharacter = c;
    }
    m_currentMap->dismissHint(c);
}

void Level::keyUp(char c) {
    if (!acceptsKeys()) {
        return;
    }
    if (m_keyHeldForHint && !m_heldIsSpecial && m_heldCharacter == c) {
        m_keyHeldForHint = false;
        m_heldCharacter = 0;
        return;
    }
    m_player->onCharUp(c);
}

void Level::specialKeyDown(int key) {
    if (!acceptsKeys()) {
        return;
    }
    if (!m_currentMap->isShowingHint()) {
        m_player->onKeyDown(key);
    } else {
        m_keyHeldForHint = true;
        m_heldIsSpecial = true;
        m_heldSpecialKey = key;
    }
    m_currentMap->onActionDown(key);
}

void Level::specialKeyUp(int key) {
    if (!acceptsKeys()) {
        return;
    }
    if (m_keyHeldForHint && m_heldIsSpecial && m_heldSpecialKey == key) {
        m_keyHeldForHint = false;
        m_heldSpecialKey = noSpecialKey;
    } else {
        m_player->onKeyUp(key);
    }
    m_currentMap->onActionUp(key);
}

void Level::restart() {
    Map* initial = findMap(m_initialMapId);
    if (initial == nullptr) {
        return;
    }
    tellLeaving(m_currentMap);
    m_currentMap = initial;
    if (m_player != nullptr) {
        m_player->respawn();
    }
    initial->enter(m_playerStartX, m_playerStartY, 0, 0, 0, 0, 0);
    startMusic();
}

void Level::switchMap(int mapId, double x, double y, int xRayMs, int shoesMs, int armorMs, int phoneMs,
                      int launcherMs) {
    Map* destination = findMap(mapId);
    if (destination == nullptr) {
        return;
    }
    tellLeaving(m_currentMap);
    m_currentMap = destination;
    destination->enter(x, y, xRayMs, shoesMs, armorMs, phoneMs, launcherMs);
}

void Level::findDoorAtPlayer() {
    if (m_currentMap != nullptr) {
        m_currentMap->findDoorAtPlayer();
    }
}

void Level::setObjective(const std::string& picture) {
    if (m_listener != nullptr) {
        m_listener->setObjective(picture);
    }
}

void Level::playerDied() {
    if (m_listener != nullptr) {
        m_listener->playerDied();
    }
    if (m_player == nullptr || m_player->getLives() <= 0) {
        m_over = true;
    }
}

void Level::complete(int exitCode) {
    m_over = true;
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

int Level::saveState(std::ostream& out) {
    // A level that failed to load, or was read from a stream, is never
    // written: it could not be read back.
    if (m_currentMap == nullptr) {
        KM_LOG("No current map: level not saved: ", m_fileName);
        return -1;
    }
    if (m_fileVersion.empty()) {
        KM_LOG("Level not read from its file: not saved: ", m_fileName);
        return -1;
    }
    out << m_fileName << ' ' << m_fileVersion << ' ' << std::endl;
    for (const auto& entry : m_maps) {
        if (const int result = entry.second->saveState(out); result != 0) {
            return result;
        }
    }
    out << m_currentMap->getId() << ' ';
    return out ? 0 : -1;
}

int Level::restoreState(std::istream& in) {
    if (!m_maps.empty()) {
        KM_LOG("Saved level restored into a level already read: ", m_fileName);
        in.setstate(std::ios::failbit);
        return -1;
    }
    // Nothing of a failed restore stays usable: no map, no current map.
    const auto fail = [this, &in]() {
        m_currentMap = nullptr;
        m_maps.clear();
        if (m_music) {
            m_music->stop(0);
            m_music.reset();
        }
        in.setstate(std::ios::failbit);
        return -1;
    };
    std::string fileName;
    std::string version;
    if (!TagText::readValues(in, fileName, version)) {
        KM_LOG("Failed to read the level of the saved game");
        return fail();
    }
    if (!isLevelFileName(fileName)) {
        KM_LOG("Not a level file name in saved game: ", fileName);
        return fail();
    }
    if (read(fileName, false, false) != 0) {
        // (named by the read, as damaged game data)
        fail();
        return kFileNotRead;
    }
    if (version != m_fileVersion) {
        // The level file changed since the game was saved: its objects would
        // be read out of step. A version the writer cannot have written is
        // damage like any other.
        KM_LOG("Saved game does not match the level file " + fileName + ": saved version " + version +
               ", file version " + m_fileVersion);
        fail();
        return isVersionText(version) ? kChangedFile : -1;
    }
    for (const auto& entry : m_maps) {
        if (entry.second->restoreState(in) != 0) {
            KM_LOG("Failed to restore the state of map ", entry.first);
            return fail();
        }
    }
    int mapId = 0;
    if (!TagText::readValue(in, mapId)) {
        KM_LOG("Failed to read the current map id on level ", fileName);
        return fail();
    }
    Map* current = findMap(mapId);
    if (current == nullptr) {
        KM_LOG("Failed to find map id: " + std::to_string(mapId) + " on level " + fileName);
        return fail();
    }
    double cameraX = 0.0;
    double cameraY = 0.0;
    if (!TagText::readValues(in, cameraX, cameraY)) {
        KM_LOG("Failed to read the camera position on level ", fileName);
        return fail();
    }
    // The camera's y is followed by at least a blank: at the end of the
    // stream it may have been cut short.
    if (in.eof()) {
        KM_LOG("Saved game ends inside the camera position on level ", fileName);
        return fail();
    }
    if (std::fabs(cameraX) > Map::savedPositionLimit || std::fabs(cameraY) > Map::savedPositionLimit) {
        KM_LOG("Camera position out of range in saved game: ", cameraX);
        return fail();
    }
    m_currentMap = current;
    GphWindow* window = GphWindow::getInstance();
    if (GphCamera* camera = window != nullptr ? window->getCamera() : nullptr) {
        // Straight onto the camera (no clamping, no parallax shift), its
        // follow starting at rest.
        camera->setPosition(ShpCoord(cameraX, cameraY, camera->getPosition()->z()));
        camera->resetFollow();
    }
    return 0;
}

bool Level::isLevelFileName(const std::string& name) {
    static const std::string suffix = ".xml";
    if (name.size() <= suffix.size() || name.size() > maxFileNameLength ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

Map* Level::findMap(int id) const {
    const auto found = m_maps.find(id);
    return found == m_maps.end() ? nullptr : found->second.get();
}
