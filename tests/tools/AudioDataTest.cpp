// The generated sounds and music: every file the game loads by name exists
// below Audio/, loads through SDL_mixer, has the length its use needs, and
// the generator writes the same bytes on every run.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/datagen/Generators.h"
#include "tools/datagen/audio/Synth.h"

namespace {

enum class Use { OneShot, Loop, Music };

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    Use use;
};

// Limits come from how the game plays each file: gun bursts fire every
// 100 ms, the rotor restarts every 200 ms, the level ends 1.5 s after the
// main exit, and looped sounds must not click at the loop point.
const Expected kSounds[] = {
    {"apple.ogg", 0.05, 1.0, Use::OneShot},
    {"beep.ogg", 0.03, 0.25, Use::OneShot},
    {"bird_cry.ogg", 0.1, 1.5, Use::OneShot},
    {"bird_screech.ogg", 0.1, 1.5, Use::OneShot},
    {"bonk.ogg", 0.05, 1.0, Use::OneShot},
    {"bonkyell.ogg", 0.2, 2.0, Use::OneShot},
    {"bullet.ogg", 0.05, 1.0, Use::OneShot},
    {"cash_register.ogg", 0.2, 2.0, Use::OneShot},
    {"chimes.ogg", 0.3, 3.0, Use::OneShot},
    {"clangwhiz.ogg", 0.2, 2.0, Use::OneShot},
    {"coin.ogg", 0.05, 1.0, Use::OneShot},
    {"copter.ogg", 0.18, 0.25, Use::Loop},
    {"cough.ogg", 0.1, 1.5, Use::OneShot},
    {"cough2.ogg", 0.1, 1.5, Use::OneShot},
    {"cough3.ogg", 0.1, 1.5, Use::OneShot},
    {"crash.ogg", 0.1, 2.0, Use::OneShot},
    {"crash2.ogg", 0.1, 2.0, Use::OneShot},
    {"death.ogg", 0.3, 3.0, Use::OneShot},
    {"drop.ogg", 0.03, 0.5, Use::OneShot},
    {"explosion.ogg", 0.3, 3.0, Use::OneShot},
    {"fall.ogg", 0.3, 3.0, Use::OneShot},
    {"gas.ogg", 0.2, 2.0, Use::OneShot},
    {"gasp.ogg", 0.1, 1.0, Use::OneShot},
    {"gem.ogg", 0.05, 1.0, Use::OneShot},
    {"glass.ogg", 0.2, 2.0, Use::OneShot},
    {"goat.ogg", 0.2, 1.5, Use::OneShot},
    {"goat2.ogg", 0.1, 1.5, Use::OneShot},
    {"grenade.ogg", 0.05, 1.0, Use::OneShot},
    {"grenadelauncher.ogg", 0.1, 1.0, Use::OneShot},
    {"grenadelaunchershoot.ogg", 0.03, 0.1, Use::OneShot},
    {"gun.ogg", 0.03, 0.1, Use::OneShot},
    {"hint.ogg", 0.1, 1.0, Use::OneShot},
    {"icicle.ogg", 0.1, 1.0, Use::OneShot},
    {"jump1.ogg", 0.05, 0.5, Use::OneShot},
    {"jump2.ogg", 0.05, 0.5, Use::OneShot},
    {"knife_deflection.ogg", 0.1, 1.0, Use::OneShot},
    {"knifethrower.ogg", 0.1, 0.6, Use::OneShot},
    {"locked.ogg", 0.1, 1.0, Use::OneShot},
    {"menu_item_click1.ogg", 0.02, 0.15, Use::OneShot},
    {"menu_item_rollover.ogg", 0.01, 0.1, Use::OneShot},
    {"money.ogg", 0.1, 1.0, Use::OneShot},
    {"moneybag.ogg", 0.1, 1.0, Use::OneShot},
    {"pdaarrive.ogg", 0.1, 0.4, Use::OneShot},
    {"pdaaway.ogg", 0.1, 0.4, Use::OneShot},
    {"pluck.ogg", 0.05, 0.5, Use::OneShot},
    {"push.ogg", 0.3, 3.0, Use::Loop},
    {"rat.ogg", 0.1, 1.0, Use::OneShot},
    {"ring.ogg", 0.1, 1.5, Use::OneShot},
    {"robot_off.ogg", 0.2, 2.0, Use::OneShot},
    {"robot_on.ogg", 0.2, 2.0, Use::OneShot},
    {"sneak.ogg", 0.3, 3.0, Use::Loop},
    {"switch.ogg", 0.03, 0.5, Use::OneShot},
    {"throw.ogg", 0.1, 0.6, Use::OneShot},
    {"turret.ogg", 0.03, 0.1, Use::OneShot},
    {"victory.ogg", 0.3, 1.499, Use::OneShot},
    {"victory2.ogg", 0.5, 3.0, Use::OneShot},
    {"wolf.ogg", 0.3, 3.0, Use::OneShot},
    {"xray_off.ogg", 0.1, 1.5, Use::OneShot},
    {"xray_on.ogg", 0.1, 1.5, Use::OneShot},
    {"chapter1.ogg", 30.0, 60.0, Use::Music},
    {"chapter2.ogg", 30.0, 60.0, Use::Music},
    {"chapter3.ogg", 30.0, 60.0, Use::Music},
    {"chapter4.ogg", 30.0, 60.0, Use::Music},
    {"chapter5.ogg", 30.0, 60.0, Use::Music},
    {"secret.ogg", 30.0, 60.0, Use::Music},
};

std::string pathOf(const Expected& expected) {
    return std::string("Audio/") + expected.name;
}

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    long long declaredFrames = 0;  // from the last granule position
    std::vector<float> samples;    // first channel
};

Decoded decode(const std::string& path) {
    Decoded result;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return result;
    }
    const vorbis_info* info = ov_info(&file, -1);
    result.channels = info->channels;
    result.rate = info->rate;
    result.declaredFrames = ov_pcm_total(&file, -1);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames < 0) {
            ov_clear(&file);
            return result;
        }
        if (frames == 0) {
            break;
        }
        result.samples.insert(result.samples.end(), pcm[0], pcm[0] + frames);
    }
    ov_clear(&file);
    result.ok = true;
    return result;
}

float peakOf(const std::vector<float>& samples, size_t from, size_t count) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(samples.size(), from + count); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

class AudioDataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }
};

TEST_F(AudioDataFiles, EveryFileLoadsThroughTheMixer) {
    for (const Expected& expected : kSounds) {
        SCOPED_TRACE(expected.name);
        const std::string path = pathOf(expected);
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        if (expected.use == Use::Music) {
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            EXPECT_NE(music, nullptr) << Mix_GetError();
            if (music != nullptr) {
                Mix_FreeMusic(music);
            }
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            ASSERT_NE(chunk, nullptr) << Mix_GetError();
            // 44100 Hz in, 44100 Hz stereo 16-bit out: four bytes per frame, no resampling.
            const Decoded decoded = decode(path);
            EXPECT_EQ(static_cast<long long>(chunk->alen), decoded.declaredFrames * 4);
            Mix_FreeChunk(chunk);
        }
    }
}

// Each file decoded once: format, a length that fits its use, audible
// without clipping, and for looped files silence at both ends, so the jump
// from the last sample back to the first one makes no click.
TEST(AudioData, DecodedFilesFitHowTheGamePlaysThem) {
    const size_t edge = 44;  // 1 ms
    for (const Expected& expected : kSounds) {
        SCOPED_TRACE(expected.name);
        const Decoded decoded = decode(pathOf(expected));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.rate, 44100);
        EXPECT_EQ(decoded.channels, 1);
        EXPECT_EQ(static_cast<long long>(decoded.samples.size()), decoded.declaredFrames);
        const double seconds = static_cast<double>(decoded.samples.size()) / 44100.0;
        EXPECT_GE(seconds, expected.minSeconds);
        EXPECT_LE(seconds, expected.maxSeconds);

        const float peak = peakOf(decoded.samples, 0, decoded.samples.size());
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 1.0f);

        if (expected.use != Use::OneShot) {
            ASSERT_GT(decoded.samples.size(), 4 * edge);
            EXPECT_LT(peakOf(decoded.samples, 0, edge), 0.05f);
            EXPECT_LT(peakOf(decoded.samples, decoded.samples.size() - edge, edge), 0.05f);
        }
    }
}

TEST(AudioData, GeneratorWritesTheSameBytesOnEveryRun) {
    TempDir first, second;
    ASSERT_EQ(makeAudio(first.path()), 0);
    ASSERT_EQ(makeAudio(second.path()), 0);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first.path() + "/Audio")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = readFile(entry.path().string());
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, readFile(second.path() + "/Audio/" + name));
        EXPECT_TRUE(std::filesystem::is_regular_file("Audio/" + name)) << "not in the build folder";
        ++files;
    }
    EXPECT_EQ(files, std::size(kSounds));
}

TEST(AudioData, GeneratorReportsAFolderItCannotWrite) {
    TempDir temp;
    // The root is a plain file, so Audio/ cannot be made below it.
    writeFile(temp.file("root"), "not a folder");
    EXPECT_EQ(makeAudio(temp.file("root")), -1);

    // A folder where a sound file belongs: that file cannot be written, and
    // no partial file is left behind.
    std::filesystem::create_directories(temp.file("game/Audio/gun.ogg"));
    EXPECT_EQ(makeAudio(temp.file("game")), -1);
    for (const auto& entry : std::filesystem::directory_iterator(temp.file("game/Audio"))) {
        EXPECT_EQ(entry.path().extension().string(), ".ogg") << entry.path();
    }
}

// Every voice of the synthesiser fades in from and out to silence, whatever
// its wave and filter, and never writes outside its own span or the buffer.
TEST(AudioSynth, VoicesStartAndEndSilentInsideTheirSpan) {
    using audiogen::Filter;
    using audiogen::Wave;
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Pulse, Wave::Noise}) {
        for (Filter filter : {Filter::None, Filter::LowPass, Filter::BandPass, Filter::HighPass}) {
            SCOPED_TRACE(static_cast<int>(wave) * 10 + static_cast<int>(filter));
            audiogen::NoiseSource noise(7);
            audiogen::Buffer samples = audiogen::makeBuffer(0.3);
            audiogen::Voice voice;
            voice.start = 0.05;
            voice.length = 0.1;
            voice.wave = wave;
            voice.freq = 300;
            voice.freqEnd = 2000;
            voice.amp = 1.0;
            voice.filter = filter;
            voice.cutoff = 2000;
            audiogen::render(samples, voice, noise);
            const size_t first = 2205, last = first + 4410 - 1;
            EXPECT_EQ(peakOf(samples, 0, first), 0.0f);
            EXPECT_EQ(peakOf(samples, last + 1, samples.size()), 0.0f);
            EXPECT_LT(peakOf(samples, first, 3), 0.05f);
            EXPECT_LT(peakOf(samples, last - 2, 3), 0.05f);
            EXPECT_GT(peakOf(samples, first, last - first), 0.05f);

            // A voice running past the end of the buffer is cut there.
            voice.start = 0.25;
            audiogen::render(samples, voice, noise);
            EXPECT_EQ(samples.size(), 13230u);
        }
    }
}

}  // namespace
