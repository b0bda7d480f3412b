/*
 * Covers the life of the sound manager: opening the device with a fallback rate, closing it,
 * passing options on to music and effects, and resetting shared state. Much of that state is
 * reached through static calls, so it exists apart from any one manager object, and some tests
 * check what survives when a manager is destroyed. The recorder decides which rates are accepted
 * and counts the mixer calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndMusic.h"
#include "Base/Snd/SndSound.h"
#include "Base/Snd/SndSoundEffect.h"
#include "tests/Base/Snd/SndFixture.h"

namespace {

// A mismatch is reported at these lines and not at the caller, so look at the values to tell which
// call failed.
void expectCoord(const ShpCoord& coord, double x, double y, double z) {
    EXPECT_EQ(x, coord.x());
    EXPECT_EQ(y, coord.y());
    EXPECT_EQ(z, coord.z());
}

}  // namespace

using SndManagerTest = SndFixture;

TEST_F(SndManagerTest, OpensAtCdQualityWithTheChannelsAsked) {
    SndManager manager;
    // Constructing a manager does not open the device; open has to be called.
    EXPECT_FALSE(SndManager::isOpen());
    EXPECT_EQ(0, manager.open(16));
    EXPECT_EQ(std::vector<std::string>{"SDL_mixer audio device opened"}, log.messages());
    ASSERT_EQ(1, recorder.count("openAudio"));
    EXPECT_EQ(44100, recorder.last("openAudio").value);
    EXPECT_EQ(16, recorder.last("allocateChannels").value);
    EXPECT_TRUE(SndManager::isOpen());
}

TEST_F(SndManagerTest, FallsBackTo22050Hz) {
    recorder.setAcceptedRates({22050});
    SndManager manager;
    EXPECT_EQ(0, manager.open(16));
    // The fallback gives a single log line, which carries both the rate in use and the reason the
    // first one was refused.
    const std::vector<std::string> expected = {
        "SDL_mixer audio device opened at 22050 Hz; at 44100 Hz: Rate not accepted"};
    EXPECT_EQ(expected, log.messages());
    const std::vector<SndCall> opens = recorder.calls("openAudio");
    ASSERT_EQ(2u, opens.size());
    EXPECT_EQ(44100, opens[0].value);
    EXPECT_EQ(22050, opens[1].value);
    EXPECT_TRUE(SndManager::isOpen());
}

TEST_F(SndManagerTest, NoDeviceLeavesSoundOffWithOneLogLine) {
    // 8000 is neither of the two rates that open tries, so both attempts are refused.
    recorder.setAcceptedRates({8000});
    SndManager manager;
    EXPECT_EQ(-1, manager.open(16));
    const std::vector<std::string> expected = {"No sound device, the game plays silent: Rate not accepted"};
    EXPECT_EQ(expected, log.messages());
    EXPECT_EQ(0, recorder.count("allocateChannels"));
    EXPECT_FALSE(SndManager::isOpen());

    // Music and effects are then never loaded and stay silent without log
    // lines, however often the menus ask for their sounds.
    log.clear();
    SndMusic music("theme.ogg");
    music.play();
    EXPECT_EQ(0, recorder.count("loadMusic"));
    EXPECT_EQ(0, recorder.count("playMusic"));
    // The repetition shows that a missing device is not reported again for each request. Releasing
    // the null result must be harmless too, so callers need no check of their own.
    for (int i = 0; i < 50; ++i) {
        SndSoundEffect* rollover = SndSoundEffect::create("menu_item_rollover.ogg");
        EXPECT_EQ(nullptr, rollover);
        SndSoundEffect::release(rollover);
    }
    EXPECT_EQ(0, recorder.count("loadChunk"));
    EXPECT_TRUE(log.messages().empty());
}

// After close the device is shut but isOpen still says true, so the flag alone does not prove that
// the mixer can be used. The destructor clears it and must not close the device a second time,
// which is why the count stays at 1.
TEST_F(SndManagerTest, CloseKeepsTheFlagUntilTheManagerGoes) {
    {
        SndManager manager;
        ASSERT_EQ(0, manager.open(16));
        EXPECT_EQ(0, manager.close());
        EXPECT_EQ(1, recorder.count("closeAudio"));
        EXPECT_TRUE(SndManager::isOpen());
    }
    EXPECT_FALSE(SndManager::isOpen());
    EXPECT_EQ(1, recorder.count("closeAudio"));
}

TEST_F(SndManagerTest, ListenerIsMadeOnceAndGoesWithTheManager) {
    // No manager exists at this point: the listener is made on the first request, facing down
    // negative z with y up.
    SndListener* listener = SndManager::listener();
    ASSERT_NE(nullptr, listener);
    EXPECT_EQ(listener, SndManager::listener());
    expectCoord(*listener->getPosition(), 0, 0, 0);
    ShpCoord forward, up;
    listener->getOrientation(forward, up);
    expectCoord(forward, 0, 0, -1);
    expectCoord(up, 0, 1, 0);

    listener->setPosition(ShpCoord(5, 6, 7));
    listener->setOrientation(ShpCoord(1, 0, 0), ShpCoord(0, 0, 1));
    expectCoord(*listener->getPosition(), 5, 6, 7);
    listener->getOrientation(forward, up);
    expectCoord(forward, 1, 0, 0);
    expectCoord(up, 0, 0, 1);

    { SndManager manager; }
    // Destroying a manager drops the listener, so this call makes a new one with default values.
    // The earlier pointer must not be used after that.
    expectCoord(*SndManager::listener()->getPosition(), 0, 0, 0);
}

TEST_F(SndManagerTest, OptionsReachMusicAndEffects) {
    SndManager manager;
    ASSERT_EQ(0, manager.open(16));
    SndManager::setMusicVolume(64);
    EXPECT_EQ(64, SndMusic::getVolume());
    EXPECT_EQ(64, recorder.last("volumeMusic").value);
    // A volume of 200 is ignored rather than clamped: the old 64 stays and no second mixer call is
    // made.
    SndManager::setMusicVolume(200);
    EXPECT_EQ(64, SndMusic::getVolume());
    EXPECT_EQ(1, recorder.count("volumeMusic"));
    SndManager::setMusicEnabled(false);
    EXPECT_FALSE(SndMusic::isEnabled());

    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    SndSoundEffect* b = SndSoundEffect::create("b.ogg");
    // The new volume has to reach effects that already exist, not just those created later.
    SndManager::setEffectsVolume(30);
    EXPECT_EQ(30, a->getVolume());
    EXPECT_EQ(30, b->getVolume());
    SndManager::setEffectsVolume(200);
    EXPECT_EQ(30, a->getVolume());
    SndManager::setEffectsEnabled(false);
    EXPECT_FALSE(SndSoundEffect::isEnabled());
    SndSoundEffect::release(a);
    SndSoundEffect::release(b);
}

TEST_F(SndManagerTest, ResetEmptiesEveryRegistry) {
    SndManager manager;
    ASSERT_EQ(0, manager.open(16));
    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    SndSoundEffect* b = SndSoundEffect::create("b.ogg");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    a->play();
    // A sound acquired directly, without an effect around it, shows that reset clears the cache as
    // well as the effects.
    SndSound* held = SndSound::acquire("Audio/held.ogg");
    ASSERT_NE(nullptr, held);
    // These settings are moved away from their defaults so that the checks after reset can tell a
    // restored value from an untouched one.
    SndSoundEffect::setEnabled(false);
    SndSoundEffect::setFarDistance(10);
    SndMusic::setEnabled(false);

    // Reset frees a, b and held although none was released, so those pointers are dead from here
    // on and must not be passed to release.
    SndManager::reset();
    EXPECT_EQ(0, SndSoundEffect::registeredCount());
    EXPECT_EQ(0, SndSoundEffect::playingCount());
    EXPECT_EQ(0, SndSound::cacheSize());
    EXPECT_EQ(0, recorder.liveChunks());
    EXPECT_FALSE(recorder.isChannelPlaying(0));
    EXPECT_FALSE(SndManager::isOpen());
    EXPECT_TRUE(SndSoundEffect::isEnabled());
    EXPECT_TRUE(SndMusic::isEnabled());
    EXPECT_EQ(1000.0, SndSoundEffect::getFarDistance());

    // Creating an effect works here although isOpen is false; the null results in the test without
    // a device come after a failed open. Numbering also starts over, so the first new effect has
    // id 0.
    SndSoundEffect* fresh = SndSoundEffect::create("a.ogg");
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(0u, fresh->getId());
    SndSoundEffect::release(fresh);
}
