// krel_datagen <root>: writes the game's pictures (root/Textures) and sounds
// and music (root/Audio). The output is the same, byte for byte, on every run.
#include <cstdio>
#include <string>

#include "tools/datagen/Generators.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output root>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    if (makePictures(root) != 0 || makeAudio(root) != 0) {
        return 1;
    }
    return 0;
}
