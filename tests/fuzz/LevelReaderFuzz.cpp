// Fuzz target: a level file read by Level::read, in the mode without a
// window and without a sound device. Two small pictures lie under a
// temporary resource root so that sub-image regions meet real picture sizes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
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
#include "tests/fuzz/ScratchFolder.h"

namespace {

// A 24-bit BMP of side by side pixels, every pixel grey.
void writeBmp(const std::string& path, int side) {
    const int rowBytes = (side * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * side);
    const std::uint32_t fileBytes = 54 + pixelBytes;
    unsigned char header[54] = {'B', 'M'};
    const auto put32 = [&](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            header[at + i] = static_cast<unsigned char>(value >> (8 * i));
        }
    };
    put32(2, fileBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(side));
    put32(22, static_cast<std::uint32_t>(side));
    header[26] = 1;
    header[28] = 24;
    put32(34, pixelBytes);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    const std::string row(static_cast<std::size_t>(rowBytes), '\x60');
    for (int y = 0; y < side; ++y) {
        out.write(row.data(), rowBytes);
    }
}

// Made once for the whole run: the resource root, the window, the hero.
struct Setup {
    ScratchFolder scratch;
    const std::string root = scratch.path();
    std::unique_ptr<Player> player;

    Setup() {
        std::filesystem::create_directories(root + "/Textures");
        std::filesystem::create_directories(root + "/Levels");
        writeBmp(root + "/Textures/tile.bmp", 64);
        writeBmp(root + "/Textures/sheet.bmp", 16);
        PathManager::instance()->setRoot(root + "/");
        GphWindow::setHeadless(true);
        if (GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true) == nullptr) {
            std::abort();
        }
        player = std::make_unique<Player>();
    }
    ~Setup() {
        player.reset();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Level level(nullptr, setup.player.get());
    level.read(in, "fuzz.xml", true, true);
    return 0;
}
