/*
 * Checks the music piece's lifecycle against a recorder that notes each mixer call instead of
 * playing sound. A piece loads its file on construction, starts through play() only when the one
 * music channel is idle, and halts and frees its music when deleted. Enabled state and volume are
 * static, so they apply across pieces. The tests read the last call, the number of calls and the
 * captured log, and so depend on the counts starting from zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndMusic.h"
#include "tests/Base/Snd/SndFixture.h"

class SndMusicTest : public SndFixture {
protected:
    // Opening the manager makes its own log lines and mixer calls, so both records are emptied
    // afterwards; otherwise the exact log comparisons and call counts in the tests would include
    // the start-up.
    SndMusicTest() {
        manager.open(16);
        log.clear();
        recorder.clearCalls();
    }

    // As a member of the derived class it is destroyed before the recorder in the base fixture, so
    // the recorder still exists while the manager closes.
    SndManager manager;
};

// A plain TEST without the fixture, because the fixture's constructor would open the manager.
TEST(SndMusicClosed, PieceWithoutDeviceTouchesNothing) {
    SndRecorder recorder;
    LogCapture log;
    {
        SndMusic music("theme.ogg");
        EXPECT_EQ(nullptr, music.getMusic());
        // The folder prefix is added to the name even though nothing was loaded.
        EXPECT_EQ("Audio/theme.ogg", music.getFileName());
        music.play();
        music.pause();
        music.resume();
    }
    // Not loaded, not played, and deleting it does not halt the channel.
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(SndMusicTest, PlaysOnceOrLooped) {
    SndMusic music("theme.ogg");
    EXPECT_EQ("Audio/theme.ogg", recorder.last("loadMusic").file);
    ASSERT_NE(nullptr, music.getMusic());
    EXPECT_FALSE(music.getLoop());
    music.play();
    EXPECT_EQ("Audio/theme.ogg", recorder.last("playMusic").file);
    // The value is the mixer's play count for music: 1 plays the piece once, and -1 below repeats
    // it until it is stopped.
    EXPECT_EQ(1, recorder.last("playMusic").value);
    EXPECT_TRUE(music.isPlaying());

    music.stop(0);
    music.setLoop(true);
    music.play();
    EXPECT_EQ(-1, recorder.last("playMusic").value);
    EXPECT_EQ(2, recorder.count("playMusic"));
}

TEST_F(SndMusicTest, SecondPieceWaitsUntilTheFirstStops) {
    SndMusic first("first.ogg");
    SndMusic second("second.ogg");
    first.play();
    // This call is dropped, not queued: the count stays at 1, and second has to call play() again
    // once first has stopped.
    second.play();
    ASSERT_EQ(1, recorder.count("playMusic"));
    EXPECT_EQ("Audio/first.ogg", recorder.last("playMusic").file);
    // The one channel is shared: the second piece reports the first playing.
    EXPECT_TRUE(second.isPlaying());
    first.stop(0);
    second.play();
    EXPECT_EQ("Audio/second.ogg", recorder.last("playMusic").file);
}

TEST_F(SndMusicTest, StopPauseAndResume) {
    SndMusic music("theme.ogg");
    music.play();
    music.pause();
    EXPECT_TRUE(recorder.isMusicPaused());
    music.resume();
    EXPECT_FALSE(recorder.isMusicPaused());

    // A non-zero time asks for a fade and leaves the channel unhalted; the piece counts as
    // finished only once the mixer ends it, which finishMusic() stands for.
    music.stop(2000);
    EXPECT_EQ(2000, recorder.last("fadeOutMusic").value);
    EXPECT_EQ(0, recorder.count("haltMusic"));
    recorder.finishMusic();
    EXPECT_FALSE(music.isPlaying());

    music.play();
    music.stop(0);
    EXPECT_EQ(1, recorder.count("haltMusic"));
    EXPECT_FALSE(music.isPlaying());

    // haltUnlessLooping spares a looping piece.
    music.setLoop(true);
    music.play();
    music.haltUnlessLooping();
    EXPECT_TRUE(music.isPlaying());
    music.setLoop(false);
    music.haltUnlessLooping();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SndMusicTest, DisabledMusicDoesNothing) {
    SndMusic music("theme.ogg");
    music.play();
    SndMusic::setEnabled(false);
    recorder.clearCalls();
    // The enabled flag is tested before the mixer is asked.
    EXPECT_FALSE(music.isPlaying());  // although the mixer still plays
    music.play();
    music.pause();
    music.resume();
    music.stop(0);
    music.stop(500);
    EXPECT_TRUE(recorder.calls().empty());

    SndMusic::setVolume(10);
    EXPECT_EQ(10, SndMusic::getVolume());
    EXPECT_EQ(0, recorder.count("volumeMusic"));
    // Disabling did not halt the mixer, so the same piece counts as playing again without a new
    // play().
    SndMusic::setEnabled(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SndMusicTest, VolumeAcceptsOnly0To128) {
    struct Case {
        int set;
        int expected;
    };
    // The cases run in order and share the static volume, so a refused value shows the one
    // accepted before it: 129 and -1 leave 64, and 200 leaves 128. Values are ignored, not
    // clamped. Only 64, 0 and 128 reach the mixer, hence the count of 3 below.
    const std::vector<Case> cases = {{64, 64}, {129, 64}, {-1, 64}, {0, 0}, {128, 128}, {200, 128}};
    for (const Case& each : cases) {
        SndMusic::setVolume(each.set);
        EXPECT_EQ(each.expected, SndMusic::getVolume()) << each.set;
        EXPECT_EQ(each.expected, recorder.musicVolume()) << each.set;
    }
    EXPECT_EQ(3, recorder.count("volumeMusic"));
}

TEST_F(SndMusicTest, UnloadableFileIsLoggedAndSilent) {
    DamagedData::reset();
    recorder.failLoad("broken.ogg");
    SndMusic music("broken.ogg");
    const std::vector<std::string> expected = {"ERROR! Failed to load music file!",
                                               "       SDL returned error: Cannot load Audio/broken.ogg",
                                               "ERROR! Game data cannot be read: Audio/broken.ogg (missing)"};
    EXPECT_EQ(expected, log.messages());
    // An explicit retry fails too, and play() without loaded music makes no mixer call.
    EXPECT_EQ(-1, music.load());
    music.play();
    EXPECT_EQ(0, recorder.count("playMusic"));
}

TEST_F(SndMusicTest, ExceptionWhileStartingIsLogged) {
    SndMusic music("theme.ogg");
    // The exception must not leave play(); it becomes one log line, and the piece stays usable for
    // the later play().
    recorder.setThrowOnPlayMusic(true);
    music.play();
    EXPECT_EQ(std::vector<std::string>{"Failed to play music: Audio/theme.ogg"}, log.messages());
    recorder.setThrowOnPlayMusic(false);
    music.play();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SndMusicTest, DeletingHaltsAndFrees) {
    auto music = std::make_unique<SndMusic>("theme.ogg");
    music->play();
    EXPECT_EQ(1, recorder.liveMusic());
    music.reset();
    EXPECT_EQ(1, recorder.count("haltMusic"));
    EXPECT_EQ("Audio/theme.ogg", recorder.last("freeMusic").file);
    EXPECT_EQ(0, recorder.liveMusic());
    EXPECT_EQ(0, recorder.playingMusic());

    // Reloading frees the piece loaded before.
    SndMusic again("theme.ogg");
    // The constructor has already loaded the file, so without freeing that first piece two would
    // be live here.
    EXPECT_EQ(0, again.load());
    EXPECT_EQ(1, recorder.liveMusic());
}
