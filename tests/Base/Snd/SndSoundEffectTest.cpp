/*
 * Checks sound effect handles and the cached sounds behind them against a recorder that notes
 * mixer calls and lets a test end a channel by hand. Creating a handle takes a counted reference
 * to the sound for its file, play() ties the handle to a free channel, and stop(), sweep() or
 * release() unties it. The registry of handles, the playing list, the sound cache, the listener
 * and the distance limits are shared by all handles, so the tests release what they create and
 * check the counts. A channel ending in the mixer leaves the handle's own state unchanged until a
 * sweep.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndSound.h"
#include "Base/Snd/SndSoundEffect.h"
#include "tests/Base/Snd/SndFixture.h"

using SndEffects = SndFixture;

TEST_F(SndEffects, HandlesOfOneFileShareOneSound) {
    SndSoundEffect* a = SndSoundEffect::create("shot.ogg");
    SndSoundEffect* b = SndSoundEffect::create("shot.ogg");
    SndSoundEffect* c = SndSoundEffect::create("step.ogg");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    ASSERT_NE(nullptr, c);
    EXPECT_NE(a, b);
    // Ids follow the order of creation, counting from 0, and belong to the handle, not to the
    // file.
    EXPECT_EQ(0u, a->getId());
    EXPECT_EQ(1u, b->getId());
    EXPECT_EQ(2u, c->getId());
    EXPECT_EQ("Audio/shot.ogg", a->getFileName());
    // Three handles but two files: the second handle for shot.ogg takes the cached sound and reads
    // nothing.
    EXPECT_EQ(2, recorder.count("loadChunk"));
    EXPECT_EQ(2, SndSound::cacheSize());
    EXPECT_EQ(3, SndSoundEffect::registeredCount());

    SndSound* shared = SndSound::acquire("Audio/shot.ogg");
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(3, shared->getRefCount());  // two handles and this
    // release() takes the pointer by reference and sets it to null, here as for handles, even when
    // others still hold the sound.
    SndSound::release(shared);
    EXPECT_EQ(nullptr, shared);

    SndSoundEffect::release(a);
    EXPECT_EQ(nullptr, a);
    // Handle b still refers to the shot.ogg sound, so its chunk stays loaded; releasing b drops
    // the last reference and frees it.
    EXPECT_EQ(2, recorder.liveChunks());
    SndSoundEffect::release(b);
    EXPECT_EQ(1, recorder.liveChunks());
    EXPECT_EQ("Audio/shot.ogg", recorder.last("freeChunk").file);
    SndSoundEffect::release(c);
    EXPECT_EQ(0, recorder.liveChunks());
    EXPECT_EQ(0, SndSound::cacheSize());
    EXPECT_EQ(0, SndSoundEffect::registeredCount());
    EXPECT_TRUE(log.messages().empty());

    // Releasing a null handle is allowed and logs nothing.
    SndSoundEffect* none = nullptr;
    SndSoundEffect::release(none);
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(SndEffects, CreateFailsWithoutAFile) {
    // An empty name is turned down before any load, so it is neither logged nor remembered as a
    // failed file.
    EXPECT_EQ(nullptr, SndSoundEffect::create(""));
    EXPECT_TRUE(log.messages().empty());
    EXPECT_EQ(0, recorder.count("loadChunk"));

    recorder.failLoad("missing.ogg");
    // Clears the damaged files noted by earlier tests, so that the line about the unreadable game
    // data is expected in full below.
    DamagedData::reset();
    EXPECT_EQ(nullptr, SndSoundEffect::create("missing.ogg"));
    // The whole log is compared, so the order counts: the failed load with SDL's reason first,
    // then the sound, the damaged data line, and last the handle that could not be made.
    const std::vector<std::string> expected = {
        "ERROR! Failed to load Audio/missing.ogg", "       SDL returned error: Cannot load Audio/missing.ogg",
        "Failed to read sound: Audio/missing.ogg", "ERROR! Game data cannot be read: Audio/missing.ogg (missing)",
        "Failed to instantiate SndSound for: Audio/missing.ogg"};
    EXPECT_EQ(expected, log.messages());
    EXPECT_EQ(0, SndSound::cacheSize());
    EXPECT_EQ(0, SndSoundEffect::registeredCount());

    // Reported once: every later use of that file is silent, and the file
    // is not read again; other files still load.
    log.clear();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(nullptr, SndSoundEffect::create("missing.ogg"));
        EXPECT_EQ(nullptr, SndSound::acquire("Audio/missing.ogg"));
    }
    EXPECT_TRUE(log.messages().empty());
    // Still 1 after forty further requests, twenty through handles and twenty through the sound
    // cache, so both paths honour the remembered failure.
    EXPECT_EQ(1, recorder.count("loadChunk"));
    SndSoundEffect* shot = SndSoundEffect::create("shot.ogg");
    EXPECT_NE(nullptr, shot);
    SndSoundEffect::release(shot);
    // A fresh start (the registries emptied) tries the file again.
    SndManager::reset();
    EXPECT_EQ(nullptr, SndSoundEffect::create("missing.ogg"));
    // The three loads are missing.ogg, shot.ogg and missing.ogg once more after the reset.
    EXPECT_EQ(3, recorder.count("loadChunk"));
    // One line fewer than the five of the first failure; this test does not call
    // DamagedData::reset() a second time.
    EXPECT_EQ(4u, log.messages().size());
}

TEST_F(SndEffects, PlaysOnceOrLoopedOnAFreeChannel) {
    SndSoundEffect* shot = SndSoundEffect::create("shot.ogg");
    SndSoundEffect* engine = SndSoundEffect::create("engine.ogg");
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_EQ(-1, shot->getChannel());

    shot->play();
    // A copy of the recorded call, assigned again below for the second effect.
    SndCall play = recorder.last("play");
    EXPECT_EQ("Audio/shot.ogg", play.file);
    EXPECT_EQ(0, play.channel);
    // For effects the value counts extra repeats, so 0 plays once and -1 loops without end. Music
    // differs: there 1 means once.
    EXPECT_EQ(0, play.value);
    // A new handle starts at full volume, 128, and play() passes that to its channel.
    EXPECT_EQ(128, recorder.last("volume").value);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_EQ(0, shot->getChannel());

    engine->setLoop(true);
    engine->play();
    play = recorder.last("play");
    EXPECT_EQ("Audio/engine.ogg", play.file);
    EXPECT_EQ(1, play.channel);
    EXPECT_EQ(-1, play.value);
    EXPECT_EQ(2, SndSoundEffect::playingCount());

    SndSoundEffect::release(shot);
    SndSoundEffect::release(engine);
}

TEST_F(SndEffects, StopHaltsOrFadesItsChannel) {
    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    SndSoundEffect* b = SndSoundEffect::create("b.ogg");

    a->stop(0);  // idle: no mixer call
    EXPECT_EQ(0, recorder.count("halt"));

    a->play();
    a->stop(0);
    EXPECT_EQ(0, recorder.last("halt").channel);
    EXPECT_EQ("Audio/a.ogg", recorder.last("halt").file);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(-1, a->getChannel());
    EXPECT_EQ(0, SndSoundEffect::playingCount());

    a->play();
    // With a fade time the handle lets go of its channel at once, while the mixer is still fading
    // it. That is why isPlaying() is false although channel 0 is heard.
    a->stop(300);
    const SndCall fade = recorder.last("fadeOut");
    EXPECT_EQ(0, fade.channel);
    EXPECT_EQ(300, fade.value);
    EXPECT_FALSE(a->isPlaying());
    // The fading channel sounds on, tied to no handle: others use another one.
    EXPECT_TRUE(recorder.isChannelPlaying(0));
    b->play();
    // Channel 0 is busy until its fade ends, so b gets the next free one.
    EXPECT_EQ(1, b->getChannel());

    SndSoundEffect::release(a);
    SndSoundEffect::release(b);
}

TEST_F(SndEffects, VolumeAndPause) {
    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    a->setVolume(40);  // idle: stored only
    EXPECT_EQ(40, a->getVolume());
    EXPECT_EQ(0, recorder.count("volume"));
    a->play();
    EXPECT_EQ(40, recorder.channelVolume(0));
    // Values outside 0 to 128 are ignored, not clamped: 129 leaves 40 and does not become 128.
    for (int ignored : {129, -1, 1000}) {
        a->setVolume(ignored);
        EXPECT_EQ(40, a->getVolume()) << ignored;
    }
    // The single volume call came from play(); the refused values made none.
    EXPECT_EQ(1, recorder.count("volume"));
    a->setVolume(0);
    EXPECT_EQ(0, recorder.channelVolume(0));
    a->setVolume(128);
    EXPECT_EQ(128, recorder.channelVolume(0));

    a->pause();
    EXPECT_TRUE(recorder.isChannelPaused(0));
    a->resume();
    EXPECT_FALSE(recorder.isChannelPaused(0));
    SndSoundEffect::release(a);
}

TEST_F(SndEffects, DisabledEffectsStayIdle) {
    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    // The switch makes play() do nothing, and the request is not kept: after enabling, the handle
    // needs a new play().
    SndSoundEffect::setEnabled(false);
    a->play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(0, recorder.count("play"));
    SndSoundEffect::setEnabled(true);
    a->play();
    EXPECT_TRUE(a->isPlaying());
    SndSoundEffect::release(a);
}

TEST_F(SndEffects, NoFreeChannelLeavesTheHandleIdle) {
    // Fewer channels than handles, so the third play() finds none free. That is a normal outcome:
    // the handle stays idle and nothing is logged.
    recorder.allocateChannels(2);
    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    SndSoundEffect* b = SndSoundEffect::create("b.ogg");
    SndSoundEffect* c = SndSoundEffect::create("c.ogg");
    a->play();
    b->play();
    c->play();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(-1, c->getChannel());
    EXPECT_EQ(2, SndSoundEffect::playingCount());
    EXPECT_TRUE(log.messages().empty());
    SndSoundEffect::release(a);
    SndSoundEffect::release(b);
    SndSoundEffect::release(c);
}

TEST_F(SndEffects, VolumeFallsOffWithDistanceToTheListener) {
    // One placement of listener and source with the distance limits in force and the mixer volume
    // expected.
    struct Case {
        ShpCoord listener;
        ShpCoord source;
        double nearDistance;
        double farDistance;
        int volume;  // of a handle at volume 128
    };
    // Between near and far the volume falls in a straight line: 128 x (far - distance) / (far -
    // near), truncated. With near 100 and far 500, a distance of 300 gives 128 x 200 / 400 = 64.
    // Up to near it stays at 128. Exactly at far it is 0, but beyond far a fixed factor of 0.01
    // applies, and 1.28 truncates to 1, so just past the limit a source is louder than on it.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, 0, 1000, 128},    {{0, 0, 0}, {0, 0, 5000}, 0, 1000, 128},  // z is ignored
        {{0, 0, 0}, {250, 0, 0}, 0, 1000, 96},   {{0, 0, 0}, {0, -250, 0}, 0, 1000, 96},
        {{0, 0, 0}, {500, 100, 0}, 0, 1000, 64},  // the larger of |dx| and |dy|
        {{0, 0, 0}, {100, 900, 0}, 0, 1000, 12},  // 0.1 x 128 truncated
        {{0, 0, 0}, {1000, 0, 0}, 0, 1000, 0},   {{0, 0, 0}, {1001, 0, 0}, 0, 1000, 1},  // beyond far: 0.01
        {{0, 0, 0}, {-40000, 0, 0}, 0, 1000, 1}, {{1000, 500, 0}, {1250, 500, 0}, 0, 1000, 96},
        {{0, 0, 0}, {100, 0, 0}, 100, 500, 128}, {{0, 0, 0}, {300, 0, 0}, 100, 500, 64},
        {{0, 0, 0}, {501, 0, 0}, 100, 500, 1},
    };
    for (const Case& each : cases) {
        // The listener and both distances are shared by all effects, so each case sets all three
        // again before it plays.
        SndManager::listener()->setPosition(each.listener);
        SndSoundEffect::setNearDistance(each.nearDistance);
        SndSoundEffect::setFarDistance(each.farDistance);
        SndSoundEffect* effect = SndSoundEffect::create("step.ogg");
        // Setting a position is what makes the effect positional; play() then starts the channel
        // at the reduced volume.
        effect->setPosition(each.source);
        EXPECT_TRUE(effect->isPositional());
        effect->play();
        EXPECT_EQ(each.volume, recorder.channelVolume(effect->getChannel()))
            << "source x " << each.source.x() << " y " << each.source.y() << " listener x "
            << each.listener.x();
        SndSoundEffect::release(effect);
    }
}

TEST_F(SndEffects, MovingAPlayingSourceChangesItsVolume) {
    SndSoundEffect* effect = SndSoundEffect::create("engine.ogg");
    effect->setVolume(100);
    effect->play();
    EXPECT_EQ(100, recorder.channelVolume(0));
    effect->setPosition(ShpCoord(500, 0, 0));
    // At distance 500 the factor is 0.5, so the handle's volume of 100 reaches the channel as 50.
    EXPECT_EQ(50, recorder.channelVolume(0));
    // The new volume is scaled by the same distance factor: 64 x 0.5 = 32.
    effect->setVolume(64);
    EXPECT_EQ(32, recorder.channelVolume(0));
    // The listener now stands on the source, so the factor is 1. The volume is checked only after
    // the source's position is set again, which recomputes it.
    SndManager::listener()->setPosition(ShpCoord(500, 0, 0));
    effect->setPosition(ShpCoord(500, 0, 0));
    EXPECT_EQ(64, recorder.channelVolume(0));
    SndSoundEffect::release(effect);
}

TEST_F(SndEffects, SetVolumeAllGoesInIdOrder) {
    std::vector<SndSoundEffect*> effects;
    for (const char* name : {"a.ogg", "b.ogg", "c.ogg"}) {
        effects.push_back(SndSoundEffect::create(name));
    }
    // Channels in reverse id order, so the order of the calls shows the ids.
    effects[2]->play();
    // c.ogg takes channel 0, b.ogg channel 1 and a.ogg channel 2, so going by channel or by time
    // of play would give c, b, a.
    effects[1]->play();
    effects[0]->play();
    recorder.clearCalls();
    SndSoundEffect::setVolumeAll(20);
    const std::vector<SndCall> volumes = recorder.calls("volume");
    ASSERT_EQ(3u, volumes.size());
    EXPECT_EQ("Audio/a.ogg", volumes[0].file);
    EXPECT_EQ("Audio/b.ogg", volumes[1].file);
    EXPECT_EQ("Audio/c.ogg", volumes[2].file);
    // The loop variable is a reference to the stored pointer, so release() clears the entry in the
    // vector itself and leaves no dangling pointer there.
    for (SndSoundEffect*& effect : effects) {
        EXPECT_EQ(20, effect->getVolume());
        SndSoundEffect::release(effect);
    }
}

TEST_F(SndEffects, SweepRetiresFinishedChannels) {
    SndSoundEffect::sweep();  // nothing exists yet
    SndSoundEffect* shot = SndSoundEffect::create("shot.ogg");
    SndSoundEffect* step = SndSoundEffect::create("step.ogg");
    SndSoundEffect* engine = SndSoundEffect::create("engine.ogg");
    engine->setLoop(true);
    shot->play();
    step->play();
    engine->play();
    // With all three channels still sounding, the sweep retires nothing.
    SndSoundEffect::sweep();
    EXPECT_EQ(3, SndSoundEffect::playingCount());

    // Ends the sample in the mixer only; the handles learn of it in the sweep that follows. Two
    // finish together so that the sweep has to remove more than one entry in one pass.
    recorder.finish(shot->getChannel());
    recorder.finish(step->getChannel());
    SndSoundEffect::sweep();
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_EQ(-1, shot->getChannel());
    EXPECT_FALSE(step->isPlaying());
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_EQ(1, SndSoundEffect::playingCount());

    // A retired handle plays again on a free channel.
    shot->play();
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_EQ(2, SndSoundEffect::playingCount());

    SndSoundEffect::release(shot);
    SndSoundEffect::release(step);
    SndSoundEffect::release(engine);
}

TEST_F(SndEffects, PlayingTwiceRestartsOnTheSameChannel) {
    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    a->play();
    // The channel still plays this handle's sample, so it is used again and no second one is
    // taken.
    a->play();
    const std::vector<SndCall> plays = recorder.calls("play");
    ASSERT_EQ(2u, plays.size());
    EXPECT_EQ(plays[0].channel, plays[1].channel);
    // Each play() adds an entry to the playing list, so one handle is counted twice here. The
    // count is of entries, not of handles.
    EXPECT_EQ(2, SndSoundEffect::playingCount());
    a->stop(0);
    // stop() removes one entry; the other stays until the sweep finds its handle no longer
    // playing.
    EXPECT_EQ(1, SndSoundEffect::playingCount());
    SndSoundEffect::sweep();
    EXPECT_EQ(0, SndSoundEffect::playingCount());
    SndSoundEffect::release(a);
}

// A released handle must leave no entry behind in the playing list: another
// live handle keeps the list alive, and the sweep must not meet the freed one.
TEST_F(SndEffects, ReleasedHandleLeavesNoEntryInThePlayingList) {
    SndSoundEffect* keeper = SndSoundEffect::create("keeper.ogg");
    keeper->setLoop(true);
    keeper->play();

    SndSoundEffect* twice = SndSoundEffect::create("twice.ogg");
    twice->play();
    // The second play() gives the handle two entries, and release() has to remove both: a single
    // removal would leave a pointer to a freed handle for the sweep.
    twice->play();
    SndSoundEffect::release(twice);
    EXPECT_EQ(1, SndSoundEffect::playingCount());
    SndSoundEffect::sweep();

    SndSoundEffect* stopped = SndSoundEffect::create("stopped.ogg");
    stopped->play();
    stopped->play();
    // stop() takes out one of the two entries and marks the handle idle, so release() must clear
    // the list for an idle handle too.
    stopped->stop(0);
    SndSoundEffect::release(stopped);  // before the sweep
    EXPECT_EQ(1, SndSoundEffect::playingCount());
    SndSoundEffect::sweep();
    EXPECT_EQ(1, SndSoundEffect::playingCount());
    EXPECT_TRUE(keeper->isPlaying());
    EXPECT_TRUE(log.messages().empty());
    SndSoundEffect::release(keeper);
}

// After its sample ends, a handle must leave alone the channel that the mixer
// has since given to another handle.
TEST_F(SndEffects, FinishedHandleLeavesItsFormerChannelAlone) {
    SndSoundEffect* first = SndSoundEffect::create("first.ogg");
    SndSoundEffect* second = SndSoundEffect::create("second.ogg");
    first->play();
    ASSERT_EQ(0, first->getChannel());
    // The sample ends but no sweep follows, so first keeps channel 0 as its own while the mixer
    // counts it as free.
    recorder.finish(0);
    second->setVolume(90);
    // The mixer hands out the lowest free channel, which is 0 again.
    second->play();
    ASSERT_EQ(0, second->getChannel());
    recorder.clearCalls();

    // first still believes it plays, but channel 0 is second's now.
    first->setVolume(10);
    // Either this move or the volume of 10 would change second's 90 if first still acted on
    // channel 0.
    first->setPosition(ShpCoord(2000, 0, 0));
    first->pause();
    first->resume();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(90, recorder.channelVolume(0));

    first->play();  // takes a free channel, does not restart channel 0
    EXPECT_EQ(1, first->getChannel());
    // Had first restarted on its old channel, second's sample would have been replaced here.
    EXPECT_EQ("Audio/second.ogg", recorder.channelFile(0));
    first->stop(0);
    EXPECT_TRUE(recorder.isChannelPlaying(0));
    EXPECT_EQ(1, recorder.last("halt").channel);

    // The sweep retires a handle whose channel went to another one, and a
    // stop or release of it leaves that channel playing.
    first->play();
    // Repeats the situation on channel 1, this time followed by a sweep: first's sample ends and
    // third takes over the channel.
    recorder.finish(1);
    SndSoundEffect* third = SndSoundEffect::create("third.ogg");
    third->play();
    ASSERT_EQ(1, third->getChannel());
    recorder.clearCalls();
    // Both handles hold channel 1 at this point. The sweep must compare whose sample the channel
    // plays, since asking only whether it is busy would keep first in the list.
    SndSoundEffect::sweep();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(third->isPlaying());
    EXPECT_TRUE(recorder.isChannelPlaying(1));
    // Retiring first must not halt the channel, because that would cut off third.
    EXPECT_EQ(0, recorder.count("halt"));
    SndSoundEffect::release(first);
    EXPECT_EQ("Audio/third.ogg", recorder.channelFile(1));
    EXPECT_EQ("Audio/second.ogg", recorder.channelFile(0));

    SndSoundEffect::release(second);
    SndSoundEffect::release(third);
}

TEST_F(SndEffects, ReleaseStopsAPlayingLoop) {
    SndSoundEffect* engine = SndSoundEffect::create("engine.ogg");
    engine->setLoop(true);
    engine->play();
    SndSoundEffect::release(engine);
    EXPECT_EQ(nullptr, engine);
    // A loop does not end by itself, so releasing the last reference has to halt its channel;
    // otherwise it would sound on with no handle left to stop it.
    EXPECT_EQ(0, recorder.last("halt").channel);
    EXPECT_FALSE(recorder.isChannelPlaying(0));
    EXPECT_EQ(0, SndSoundEffect::registeredCount());
    EXPECT_EQ(0, SndSoundEffect::playingCount());
}

TEST_F(SndEffects, ReferencesKeepAHandleAlive) {
    SndSoundEffect* a = SndSoundEffect::create("a.ogg");
    SndSoundEffect* alias = a;
    // The count starts at 1 from create(), so this makes 2 and each pointer needs its own
    // release().
    a->addRef();
    EXPECT_EQ(2, a->getRefCount());
    SndSoundEffect::release(alias);
    // Only the pointer passed in is cleared; a stays valid and can still play.
    EXPECT_EQ(nullptr, alias);
    EXPECT_EQ(1, SndSoundEffect::registeredCount());
    a->play();
    EXPECT_TRUE(a->isPlaying());
    SndSoundEffect::release(a);
    EXPECT_EQ(0, SndSoundEffect::registeredCount());
}

TEST_F(SndEffects, SoundRecordReadsAndWrites) {
    SndSound* sound = SndSound::acquire("Audio/door.ogg");
    ASSERT_NE(nullptr, sound);
    std::ostringstream out;
    EXPECT_EQ(0, sound->write(out));
    EXPECT_EQ("<SOUND>\n<FILENAME>\nAudio/door.ogg\n</FILENAME>\n</SOUND>\n", out.str());

    // read() expects the stream to stand just after the opening tag, so the tag and its line break
    // are cut off the written text first.
    std::istringstream in(out.str().substr(std::string("<SOUND>\n").size()));
    SndSound* read = SndSound::read(in);
    // Reading goes through the cache: the same file gives the same object with one more reference,
    // not a second copy.
    EXPECT_EQ(sound, read);
    EXPECT_EQ(2, sound->getRefCount());
    SndSound::release(read);
    EXPECT_EQ(nullptr, read);

    // A record that read() must refuse and a text the log must then contain; an empty text means
    // that nothing is logged.
    struct Case {
        const char* text;
        const char* logged;
    };
    recorder.failLoad("missing.ogg");
    // In turn: a wrong tag, an end of data inside the file name, an end of data before the closing
    // tag, a record without a file name, and a well-formed record whose file does not load. Only
    // the record without a name is refused silently.
    const std::vector<Case> failures = {
        {"<NAME> x </NAME> </SOUND>", "Unknown tag: <NAME>"},
        {"<FILENAME> Audio/door.ogg", "Unexpected end of data"},
        {"<FILENAME> Audio/door.ogg </FILENAME>", "Unexpected end of data before </SOUND>"},
        {"</SOUND>", ""},
        {"<FILENAME> Audio/missing.ogg </FILENAME> </SOUND>", "Failed to read sound: Audio/missing.ogg"},
    };
    for (const Case& each : failures) {
        log.clear();
        std::istringstream bad(each.text);
        EXPECT_EQ(nullptr, SndSound::read(bad)) << each.text;
        if (each.logged[0] == '\0') {
            EXPECT_TRUE(log.messages().empty()) << each.text;
        } else {
            EXPECT_TRUE(log.contains(each.logged)) << each.text;
        }
    }
    // The third record names door.ogg in full before it breaks off. A count of 1 shows that the
    // refused record left no reference on the cached sound.
    EXPECT_EQ(1, sound->getRefCount());
    SndSound::release(sound);
    EXPECT_EQ(0, SndSound::cacheSize());
}

TEST_F(SndEffects, ReleaseOfAnUncachedSoundIsLogged) {
    // Built directly and not through acquire(), so the cache does not know it. release() logs that
    // and still clears the caller's pointer.
    SndSound* stray = new SndSound("Audio/stray.ogg");
    SndSound::release(stray);
    EXPECT_EQ(nullptr, stray);
    EXPECT_EQ(std::vector<std::string>{"ERROR! Failed to find sound in map"}, log.messages());
}
