// The audio half of the data tool: every sound effect and level music piece
// as Ogg Vorbis below <root>/Audio.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "tools/datagen/Generators.h"
#include "tools/datagen/audio/AudioParts.h"

int makeAudio(const std::string& root) {
    const std::string folder = root + "/Audio/";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return -1;
    }
    // The music pieces take the longest; the effects are made meanwhile.
    int musicResult = -1;
    std::thread music([&folder, &musicResult] { musicResult = audiogen::writeMusic(folder); });
    const int effectsResult = audiogen::writeSoundEffects(folder);
    music.join();
    return effectsResult == 0 && musicResult == 0 ? 0 : -1;
}
