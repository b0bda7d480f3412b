// The real mixer on SDL's dummy audio driver: the device opens, an Ogg
// effect and an Ogg piece of music (written here with libvorbisenc) load
// and play.

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <SDL/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/PathManager.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndMixerBackend.h"
#include "Base/Snd/SndMusic.h"
#include "Base/Snd/SndSound.h"
#include "Base/Snd/SndSoundEffect.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes a mono 44100 Hz Ogg Vorbis tone; false on any failure.
bool writeTone(const std::string& path, double seconds, double frequency) {
    const long rate = 44100;
    const long frames = static_cast<long>(seconds * rate);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    bool ok = vorbis_encode_init_vbr(&info, 1, rate, 0.1f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    auto writePage = [&]() {
        ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
                       static_cast<std::size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
                       static_cast<std::size_t>(page.body_len);
    };
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage();
        }
        // The last round writes no frames: the end of the stream, so that
        // its last page says so.
        const long step = 1024;
        for (long done = 0; done < frames + step; done += step) {
            const long count = std::min(step, frames - done);
            if (count > 0) {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
                for (long i = 0; i < count; ++i) {
                    buffer[0][i] = static_cast<float>(
                        0.3 * std::sin(2.0 * M_PI * frequency * static_cast<double>(done + i) / rate));
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(std::max(count, 0L)));
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                    ogg_stream_packetin(&stream, &packet);
                    while (ogg_stream_pageout(&stream, &page) != 0) {
                        writePage();
                    }
                }
            }
        }
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage();
        }
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0 && ok;
}

}  // namespace

TEST(SndMixer, ClosedMixerIsSilent) {
    SndMixerBackend& mixer = SndMixerBackend::instance();
    ASSERT_FALSE(mixer.isOpen());
    EXPECT_EQ(nullptr, mixer.loadChunk("Audio/anything.ogg"));
    EXPECT_EQ(nullptr, mixer.loadMusic("Audio/anything.ogg"));
    EXPECT_EQ(-1, mixer.playChannelTimed(-1, nullptr, 0, -1));
    EXPECT_EQ(0, mixer.playing(0));
    EXPECT_EQ(0, mixer.playingMusic());
    EXPECT_EQ(0, mixer.haltChannel(0));
    EXPECT_EQ(0, SDL_WasInit(SDL_INIT_AUDIO));

    // A handle cannot load without a device: the caller gets none, and the
    // log has nothing to add to the device's own line.
    LogCapture log;
    EXPECT_EQ(nullptr, SndSoundEffect::create("anything.ogg"));
    EXPECT_TRUE(log.messages().empty());
    SndMusic music("anything.ogg");
    music.play();
    EXPECT_FALSE(music.isPlaying());
}

TEST(SndMixer, DummyDeviceOpensAndPlaysOgg) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    TempDir root;
    ASSERT_EQ(0, PathManager::createFolder(root.file("Audio")));
    ASSERT_TRUE(writeTone(root.file("Audio/blip.ogg"), 0.1, 880.0));
    ASSERT_TRUE(writeTone(root.file("Audio/tune.ogg"), 1.0, 440.0));
    PathManager::instance()->setRoot(root.path() + "/");
    LogCapture log;
    {
        SndManager manager;
        ASSERT_EQ(0, manager.open(16));
        EXPECT_TRUE(log.contains("SDL_mixer audio device opened"));
        EXPECT_FALSE(log.contains("Failed to initialize"));  // 44100 Hz at once
        EXPECT_EQ(16, Mix_AllocateChannels(-1));

        SndSoundEffect* blip = SndSoundEffect::create("blip.ogg");
        ASSERT_NE(nullptr, blip) << log.text();
        blip->setVolume(100);
        blip->play();
        ASSERT_TRUE(blip->isPlaying());
        const int channel = blip->getChannel();
        ASSERT_GE(channel, 0);
        EXPECT_EQ(100, Mix_Volume(channel, -1));
        EXPECT_NE(0, Mix_Playing(channel));

        // The dummy driver mixes in real time: the tenth of a second ends and
        // the sweep retires the handle.
        for (int wait = 0; wait < 500 && blip->isPlaying(); ++wait) {
            SDL_Delay(10);
            SndSoundEffect::sweep();
        }
        EXPECT_FALSE(blip->isPlaying());
        EXPECT_EQ(0, SndSoundEffect::playingCount());

        SndMusic* tune = new SndMusic("tune.ogg");
        ASSERT_NE(nullptr, tune->getMusic()) << log.text();
        tune->setLoop(true);
        tune->play();
        EXPECT_TRUE(tune->isPlaying());
        tune->pause();
        EXPECT_EQ(1, Mix_PausedMusic());
        tune->resume();
        EXPECT_EQ(0, Mix_PausedMusic());
        tune->stop(0);
        EXPECT_FALSE(tune->isPlaying());
        delete tune;

        SndSoundEffect::release(blip);
        EXPECT_EQ(0, SndSound::cacheSize());
        manager.close();
        EXPECT_FALSE(SndMixerBackend::instance().isOpen());
    }
    EXPECT_FALSE(log.contains("ERROR"));
    PathManager::destroy();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A sound's or a piece of music's place that holds no regular file, or an
// Ogg file that ends before its last page, loads nothing and is named as
// damaged with why; a pipe nobody writes is never waited on. The game goes
// on: the next whole file loads and plays.
TEST(SndMixer, SoundsThatAreNotWholeFilesAreNamedWithWhy) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    TempDir root;
    ASSERT_EQ(0, PathManager::createFolder(root.file("Audio")));
    ASSERT_TRUE(writeTone(root.file("whole.ogg"), 0.5, 660.0));
    const std::string whole = readFile(root.file("whole.ogg"));
    ASSERT_GT(whole.size(), 2000u);
    PathManager::instance()->setRoot(root.path() + "/");
    const struct {
        const char* how;
        const char* why;
    } places[] = {{"folder", "a folder"},       {"pipe", "not a regular file"}, {"device", "not a regular file"},
                  {"half", "cut short"},        {"most", "cut short"},          {"pages", "cut short"},
                  {"empty", "empty"}};
    DamagedData::reset();
    {
        SndManager manager;
        ASSERT_EQ(0, manager.open(16));
        for (const char* use : {"effect", "music"}) {
            for (const auto& place : places) {
                const std::string how = place.how;
                const std::string name = how + "-" + use + ".ogg";
                const std::string path = root.file("Audio/" + name);
                SCOPED_TRACE(name);
                if (!makeNotAFile(path, how)) {
                    // "pages": whole pages, the last one (which ends the
                    // stream) left off.
                    const std::size_t lastPage = whole.rfind("OggS");
                    const std::size_t keep = how == "half"   ? whole.size() / 2
                                             : how == "most" ? whole.size() * 93 / 100
                                             : how == "pages" ? lastPage
                                                              : 0;
                    writeFile(path, whole.substr(0, keep));
                }
                DamagedData::reset();
                if (std::string(use) == "effect") {
                    EXPECT_EQ(nullptr, SndSoundEffect::create(name));
                } else {
                    SndMusic music(name);
                    EXPECT_EQ(nullptr, music.getMusic());
                }
                ASSERT_EQ(1u, DamagedData::files().size());
                EXPECT_EQ("Audio/" + name, DamagedData::files()[0].shown);
                EXPECT_EQ(place.why, DamagedData::files()[0].why);
            }
        }
        // The whole file, for both, and one with a few bytes after its last
        // page that a writer left there.
        writeFile(root.file("Audio/whole.ogg"), whole);
        writeFile(root.file("Audio/tail.ogg"), whole + std::string(4, '\0'));
        DamagedData::reset();
        for (const char* name : {"whole.ogg", "tail.ogg"}) {
            SCOPED_TRACE(name);
            SndSoundEffect* effect = SndSoundEffect::create(name);
            ASSERT_NE(nullptr, effect);
            SndSoundEffect::release(effect);
            SndMusic music(name);
            ASSERT_NE(nullptr, music.getMusic());
            music.play();
            EXPECT_TRUE(music.isPlaying());
            music.stop(0);
        }
        EXPECT_TRUE(DamagedData::files().empty());
        manager.close();
    }
    DamagedData::reset();
    PathManager::destroy();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL's audio started without a driver (no sound card; here a driver name
// that does not exist): the line about the silent game gives SDL's reason
// from then, not that the device is not open.
TEST(SndMixer, NoAudioDriverIsLoggedWithSdlsReason) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "nosuchdevice", 1);
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    // Something else fails in between, as the start-up's other parts may.
    SDL_SetError("an unrelated error");
    LogCapture log;
    {
        SndManager manager;
        EXPECT_EQ(-1, manager.open(16));
        EXPECT_FALSE(SndManager::isOpen());
    }
    const std::vector<std::string> messages = log.messages();
    ASSERT_FALSE(messages.empty());
    const std::string prefix = "No sound device, the game plays silent: ";
    ASSERT_EQ(0u, messages.back().rfind(prefix, 0)) << log.text();
    // SDL's words for it differ between its versions.
    const std::string reason = messages.back().substr(prefix.size());
    EXPECT_TRUE(reason == "No available audio device" || reason == "nosuchdevice not available") << reason;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (before != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}
