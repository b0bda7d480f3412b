// krel_datagen <root>: writes the game's pictures (root/Textures) and sounds
// and music (root/Audio). The output is the same, byte for byte, on every run.
// krel_datagen --icons <folder> <size>...: writes the game's icon for the
// desktop at each size (16 to 1024) as <folder>/<size>x<size>.png.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/datagen/Generators.h"

namespace {

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s <output root>\n       %s --icons <folder> <size>...\n", program, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--icons") {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i) {
            char* end = nullptr;
            const long size = std::strtol(argv[i], &end, 10);
            if (end == argv[i] || *end != '\0' || size < 16 || size > 1024) {
                std::fprintf(stderr, "not an icon size (16 to 1024): %s\n", argv[i]);
                return 2;
            }
            sizes.push_back(static_cast<int>(size));
        }
        return makeIcons(argv[2], sizes) == 0 ? 0 : 1;
    }
    if (argc != 2) {
        return usage(argv[0]);
    }
    const std::string root = argv[1];
    if (makePictures(root) != 0 || makeAudio(root) != 0) {
        return 1;
    }
    return 0;
}
