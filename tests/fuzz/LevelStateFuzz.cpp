// Fuzz target: the level's share of a saved game (the level file's name and
// version, every map's state, the current map and the camera) read by
// Level::restoreState into a new level, in the mode without a window and
// without a sound device, against the level file of LevelStateFuzzLevel.h.
// A state that restores is played for a few frames and saved again.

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
#include "Code/Common/Level.h"
#include "Code/Krel/Player.h"
#include "tests/fuzz/LevelStateFuzzLevel.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

// Made once for the whole run: the resource root with the level file, the
// window.
struct Setup {
    ScratchFolder scratch;
    const std::string root = scratch.path();

    Setup() {
        std::filesystem::create_directories(root + "/Textures");
        std::filesystem::create_directories(root + "/Levels");
        std::ofstream(root + "/Levels/" + level_state_fuzz::fileName, std::ios::binary)
            << level_state_fuzz::levelText;
        PathManager::instance()->setRoot(root + "/");
        GphWindow::setHeadless(true);
        if (GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true) == nullptr) {
            std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    Player player;
    Level level(nullptr, &player);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (level.restoreState(in) != 0) {
        return 0;
    }
    level.startMusic();
    for (int frame = 0; frame < 20; ++frame) {
        level.update(30);
    }
    std::ostringstream out;
    level.saveState(out);
    return 0;
}
