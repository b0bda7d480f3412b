// Fuzz target: a saved game read by GameScreen::loadGameText, in the mode
// without a window and without a sound device, against a small level file
// "level1-1.xml" under a temporary resource root. A file that loads must save
// again, and what it saves must load and save to the same bytes; a file that
// does not load must leave the game in progress exactly as it was.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphWindow.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/PageScreen1.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

// The level the seeds were saved in: two maps, treasures, a power-up, a door
// between the maps.
const char* const kLevel =
    "<LEVEL>\n<PLAYER_X> 100 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>\n"
    "<CAMERA_X> 400 </CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>\n"
    "<OBJECTIVE> goal.pcx </OBJECTIVE>\n"
    "<MUSIC> chapter1.ogg 1 </MUSIC>\n"
    "<INITIAL_MAP> 1 </INITIAL_MAP>\n"
    "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 2400 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
    "<GRAVITY> 1800 </GRAVITY>\n"
    "<FLOOR> <BARRIER> <EDGES> 0 2400 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n"
    "<ITEM> 0 300 60 </ITEM>\n<ITEM> 3 700 60 </ITEM>\n<ITEM> 4 900 60 2 </ITEM>\n"
    "<ITEM> 12 1100 60 </ITEM>\n"
    "</MAP>\n"
    "<MAP>\n<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
    "<GRAVITY> 1800 </GRAVITY>\n"
    "<FLOOR> <BARRIER> <EDGES> 0 1600 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n"
    "<ITEM> 0 500 60 </ITEM>\n"
    "</MAP>\n</LEVEL>\n";

std::string written(GameScreen& screen) {
    std::ostringstream out;
    if (screen.writeGame(out) != 0) {
        return std::string();
    }
    return out.str();
}

// Made once for the whole run: the resource root, the window, a game screen
// holding a game between levels.
struct Setup {
    ScratchFolder scratch;
    const std::string root = scratch.path();
    std::unique_ptr<KrelApplication> app;
    std::unique_ptr<GameScreen> screen;
    std::string baseline;

    Setup() {
        std::filesystem::create_directories(root + "/Levels");
        std::ofstream(root + "/Levels/level1-1.xml") << kLevel;
        PathManager::instance()->setRoot(root + "/");
        PathManager::instance()->setApplicationDataFolder(root);
        GphWindow::setHeadless(true);
        app = std::make_unique<KrelApplication>();
        GphWindow* window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        if (window == nullptr) {
            std::abort();
        }
        app->setWindow(window);
        screen = std::make_unique<GameScreen>(app.get());
        screen->newGame();
        screen->getPage1()->levelCompleted("level1-1.xml", 1);
        baseline = written(*screen);
        if (baseline.empty()) {
            std::abort();
        }
    }
    ~Setup() {
        screen.reset();
        app.reset();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    GameScreen& screen = *setup.screen;
    const std::string before = written(screen);
    if (screen.loadGameText(std::string(reinterpret_cast<const char*>(data), size)) != 0) {
        if (written(screen) != before) {
            std::abort();  // a refused file changed the game in progress
        }
        return 0;
    }
    const std::string after = written(screen);
    if (after.empty()) {
        std::abort();  // a loaded game cannot be saved
    }
    if (screen.loadGameText(after) != 0 || written(screen) != after) {
        std::abort();  // what was saved does not come back
    }
    if (screen.loadGameText(setup.baseline) != 0) {
        std::abort();
    }
    return 0;
}
