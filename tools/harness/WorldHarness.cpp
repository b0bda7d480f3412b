/*
 * Runs levels one at a time outside the game's own loop: it sets up the resource root, random
 * source, sound recorder, window and player, passes keys and steps to the loaded level and records
 * what comes of them. The harness gives itself to each Level, and levelCompleted, playerDied and
 * the other callbacks append events stamped with the frame count and clock that step keeps.
 * Queries such as deaths and completedCode read that list. Without a level, keys and drawing do
 * nothing while steps still count time.
 */
#include "tools/harness/WorldHarness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Base/App/PathManager.h"
#include "Base/App/Random.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Player.h"

namespace {

std::string makeTemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "krel-world-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary resource root");
    }
    // The slash matters: folder names are appended to the root as they are.
    return pattern + "/";
}

}  // namespace

WorldHarness::WorldHarness(const std::string& root, bool realWindow) : m_root(root) {
    // An empty root asks for a folder of the harness's own, which the destructor deletes; a given
    // folder is left in place.
    if (m_root.empty()) {
        m_root = makeTemporaryRoot();
        m_ownRoot = true;
        std::filesystem::create_directories(m_root + "Textures");
    }
    std::filesystem::create_directories(m_root + "Levels");
    PathManager::instance()->setRoot(m_root);
    Random::clearScript();
    Random::restart(12345);
    m_recorder = std::make_unique<SndRecorder>();
    GphWindow::setHeadless(!realWindow);
    m_window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
    if (m_window == nullptr) {
        throw std::runtime_error("cannot make the window");
    }
    m_player = std::make_unique<Player>();
}

WorldHarness::~WorldHarness() {
    // The level goes first because it was made with a plain pointer to the player.
    m_level.reset();
    m_player.reset();
    delete m_window;
    GphTexture::resetRegistries();
    GphImage::emptyCache();
    GphWindow::setHeadless(false);
    m_recorder.reset();
    Random::clearScript();
    PathManager::destroy();
    if (m_ownRoot) {
        std::error_code ignored;
        // The error_code form reports a failed delete there instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(m_root, ignored);
    }
}

void WorldHarness::writeLevel(const std::string& fileName, const std::string& text) {
    std::ofstream out(m_root + "Levels/" + fileName, std::ios::binary | std::ios::trunc);
    out << text;
}

int WorldHarness::load(const std::string& fileName) {
    // The old level is gone before the new one is read, so a failed read leaves none loaded. The
    // player object carries over.
    m_level.reset();
    m_retired = false;
    auto level = std::make_unique<Level>(this, m_player.get());
    if (level->read(fileName, true, true) != 0) {
        return -1;
    }
    m_level = std::move(level);
    m_level->startMusic();
    return 0;
}

void WorldHarness::unload() {
    m_level.reset();
    m_retired = false;
}

Map* WorldHarness::map() const {
    return m_level ? m_level->getCurrentMap() : nullptr;
}

void WorldHarness::placePlayer(double x, double y) {
    m_player->setPosition(x, y, m_player->getZ());
    if (Map* current = map()) {
        current->initCamera(x, y);
    }
}

void WorldHarness::press(int key) {
    if (m_level) {
        m_level->specialKeyDown(key);
    }
}

void WorldHarness::release(int key) {
    if (m_level) {
        m_level->specialKeyUp(key);
    }
}

void WorldHarness::pressChar(char c) {
    if (m_level) {
        m_level->keyDown(c);
    }
}

void WorldHarness::releaseChar(char c) {
    if (m_level) {
        m_level->keyUp(c);
    }
}

void WorldHarness::tap(int key, int ms) {
    press(key);
    step(ms);
    release(key);
}

void WorldHarness::step(int ms) {
    // Counted before the update, so events raised during it carry the time of the frame's end.
    ++m_frame;
    m_timeMs += ms;
    if (m_level && !m_retired) {
        if (m_mapFramePerStep) {
            m_level->setWorldStep(ms);
        }
        m_level->update(ms);
    }
}

void WorldHarness::steps(int count, int ms) {
    for (int i = 0; i < count; ++i) {
        step(ms);
    }
}

void WorldHarness::draw() {
    if (m_level) {
        m_level->draw();
    }
}

void WorldHarness::show(const std::function<void()>& beforeSwap) {
    if (m_window != nullptr) {
        m_window->clear();
    }
    draw();
    if (beforeSwap) {
        beforeSwap();
    }
    if (m_window != nullptr) {
        m_window->swapBuffers();
    }
}

int WorldHarness::plays(const std::string& name) const {
    const std::string end = "Audio/" + name;
    int count = 0;
    for (const SndCall& call : m_recorder->calls("play")) {
        const std::string& file = call.file;
        // Adds 1 where the path ends in Audio/ and the name. The size test comes first because the
        // subtraction would otherwise wrap below zero.
        count += file.size() >= end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0;
    }
    return count;
}

int WorldHarness::completedCode() const {
    // Searched from the end so that the latest completion counts; 0 means none.
    for (auto event = m_events.rbegin(); event != m_events.rend(); ++event) {
        if (event->kind == WorldEvent::Kind::Completed) {
            return event->code;
        }
    }
    return 0;
}

int WorldHarness::deaths() const {
    int count = 0;
    for (const WorldEvent& event : m_events) {
        count += event.kind == WorldEvent::Kind::Died;
    }
    return count;
}

void WorldHarness::levelCompleted(const std::string& fileName, int exitCode) {
    m_events.push_back({WorldEvent::Kind::Completed, fileName, exitCode, m_frame, m_timeMs});
    // Only a flag: the level stays loaded and can be drawn, but step no longer updates it until
    // the next load.
    m_retired = true;
}

void WorldHarness::playerDied() {
    // Recorded before any restart, so deaths counts the last life too, when no restart follows.
    m_events.push_back({WorldEvent::Kind::Died, "", 0, m_frame, m_timeMs});
    if (m_restartOnDeath && m_level && m_player->getLives() > 0) {
        m_level->restart();
    }
}

void WorldHarness::setObjective(const std::string& picture) {
    m_events.push_back({WorldEvent::Kind::Objective, picture, 0, m_frame, m_timeMs});
}

void WorldHarness::treasureFound() {
    m_events.push_back({WorldEvent::Kind::Treasure, "", 0, m_frame, m_timeMs});
}
