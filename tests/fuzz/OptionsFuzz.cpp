// Fuzz target: the options file "config.dat" read by GameOptions::readFile.
// Whatever the file holds, the four flags come out; written again, they read
// back the same, and a file within the size the reader looks at reads as
// its bytes do from a stream.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Code/Game/GameOptions.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

struct Setup {
    ScratchFolder folder;
    const std::string path = folder.path() + "/config.dat";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(setup.path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const GameOptions options = GameOptions::readFile(setup.path);
    std::istringstream in(bytes);
    if (size <= GameOptions::kMaxFileSize && !(GameOptions::read(in) == options)) {
        std::abort();  // the file and the stream disagree
    }
    if (options.writeFile(setup.path) != 0 || !(GameOptions::readFile(setup.path) == options)) {
        std::abort();  // written options do not come back
    }
    return 0;
}
