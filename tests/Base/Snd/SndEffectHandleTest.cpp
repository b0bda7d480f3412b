/*
 * Tests the handle that owns a sound effect, using a recorder in place of the mixer. The tests
 * cover a handle with no effect behind it, a restart at a new position, and ownership passing
 * between handles by move. They judge by the recorded mixer calls and by the count of registered
 * effects, which must fall back to zero once the handles are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndEffectHandle.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndSoundEffect.h"
#include "tests/Base/Snd/SndFixture.h"

using SndHandles = SndFixture;

TEST_F(SndHandles, AHandleWithoutASoundDoesNothing) {
    // Must come before the handle is built, because the constructor is what tries to load the
    // file.
    recorder.failLoad("missing.ogg");
    SndEffectHandle missing("missing.ogg");
    SndEffectHandle empty;
    // Drops whatever the failed load recorded, so the final check sees only calls made inside the
    // loop.
    recorder.clearCalls();
    for (SndEffectHandle* handle : {&missing, &empty}) {
        EXPECT_FALSE(handle->loaded());
        EXPECT_EQ(nullptr, handle->get());
        handle->setLoop(true);
        handle->setPosition(ShpCoord(1, 2, 3));
        handle->play();
        handle->playAt(10, 20);
        handle->pause();
        handle->resume();
        handle->stop(300);
        EXPECT_FALSE(handle->isPlaying());
    }
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(SndHandles, PlayAtStopsAndRestartsAtThePosition) {
    // With the listener at the origin, the coordinates given to playAt are also the offsets from
    // the listener.
    SndManager::listener()->setPosition(ShpCoord(0, 0, 0));
    SndEffectHandle crash("crash.ogg");
    ASSERT_TRUE(crash.loaded());
    crash.playAt(250, 0);
    ASSERT_TRUE(crash.isPlaying());
    const int channel = crash.get()->getChannel();
    EXPECT_EQ(96, recorder.channelVolume(channel));  // 250 px from the listener
    EXPECT_EQ(0, recorder.count("halt"));            // nothing was playing yet

    recorder.clearCalls();
    crash.playAt(500, 100);
    std::vector<std::string> order;
    for (const SndCall& call : recorder.calls()) {
        // Volume calls are left out because only the order counts here: the old sound has to halt
        // before the new one plays.
        if (call.op != "volume") {
            order.push_back(call.op);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"halt", "play"}), order);
    // The channel is asked for again, since a restart need not get the same one.
    EXPECT_EQ(64, recorder.channelVolume(crash.get()->getChannel()));
    const ShpCoord& position = crash.get()->getPosition();
    EXPECT_EQ(500.0, position.x());
    EXPECT_EQ(100.0, position.y());
    EXPECT_EQ(0.0, position.z());
}

TEST_F(SndHandles, TheEffectIsReleasedOnceWhenTheHandleGoes) {
    {
        SndEffectHandle first("a.ogg");
        SndEffectHandle second("b.ogg");
        EXPECT_EQ(2, SndSoundEffect::registeredCount());
        first.setLoop(true);
        first.play();
        // The move hands over the playing effect without stopping it and leaves first empty, so
        // first has nothing to release at the end of the block.
        SndEffectHandle moved(std::move(first));
        EXPECT_FALSE(first.loaded());
        EXPECT_TRUE(moved.isPlaying());
        // Assigning over a handle that holds an effect gives that effect up first, so the count
        // drops from 2 to 1 and only "b.ogg" remains.
        moved = std::move(second);  // the looping "a.ogg" is stopped and released
        EXPECT_EQ(1, SndSoundEffect::registeredCount());
        EXPECT_EQ("Audio/a.ogg", recorder.last("halt").file);
        EXPECT_EQ("Audio/b.ogg", moved.get()->getFileName());
    }
    EXPECT_EQ(0, SndSoundEffect::registeredCount());
    EXPECT_EQ(0, recorder.liveChunks());
}
