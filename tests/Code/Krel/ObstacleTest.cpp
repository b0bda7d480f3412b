/*
 * Drives an obstacle through text records and checks the state, log lines and sound calls that
 * result. Most tests build theirs with make(), which reads a complete level record, then change it
 * and compare getters or the recorder's counts of plays and halts. Saved state takes a second
 * path: write() produces a record that read() applies to an obstacle already built from level
 * data. The map, log, recorder, camera and sound listener are shared, so the tests clear or
 * position them before the step they measure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Obstacle.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

// The two blocks differ only in their last number, 114 here and 80 for the wall, which bottom()
// returns. A mix-up of floor and wall therefore shows in the checks.
const std::string floorElement = "<FLOOR> " + barrierBlock(370, 430, 140, 114) + " </FLOOR>";
const std::string wallElement = "<WALL> " + barrierBlock(370, 430, 140, 80) + " </WALL>";
const std::string soundElements =
    "<FALL_SOUND> fall.ogg </FALL_SOUND> <CRASH_SOUND> crash.ogg </CRASH_SOUND> <PUSH_SOUND> push.ogg "
    "</PUSH_SOUND>";
// Built from the strings above, which must stay defined first because namespace-scope objects in
// one file are initialized in order.
const std::string obstacleRecord =
    "<ANIMATION> 5 </ANIMATION> <LOCATION> 400 110 60 60 </LOCATION> "
    "<PROPERTIES> 1 0 7 1 </PROPERTIES> " +
    soundElements + " " + floorElement + " " + wallElement + " </OBSTACLE>";

}  // namespace

class ObstacleTest : public WorldObjects {
protected:
    void SetUp() override {
        WorldObjects::SetUp();
        // The default record names image 5; without it every make() call using that record would
        // fail to read.
        addImage(5, 1);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed read
    // is reported, but the obstacle is still returned and the test goes on.
    std::unique_ptr<Obstacle> make(const std::string& record = obstacleRecord) {
        auto obstacle = std::make_unique<Obstacle>(map.get());
        std::istringstream in(record);
        EXPECT_EQ(0, obstacle->readLevel(in)) << record << "\n" << log.text();
        return obstacle;
    }
};

TEST_F(ObstacleTest, ReadsItsRecordAndKeepsItsFloorUntilTheMapTakesIt) {
    auto obstacle = make();
    EXPECT_EQ(400.0, obstacle->getX());
    EXPECT_EQ(-10.0, obstacle->getZ());
    EXPECT_EQ(60.0, obstacle->getRect()->getLength());
    EXPECT_EQ(60.0, obstacle->getRect()->getWidth());
    EXPECT_TRUE(obstacle->isPushable());
    EXPECT_FALSE(obstacle->getSecondProperty());
    EXPECT_EQ(7, obstacle->getPropertyValue());
    EXPECT_TRUE(obstacle->getFourthProperty());
    EXPECT_EQ(0.0, obstacle->getFallSpeed());
    EXPECT_EQ(1, callsOn("loadChunk", "push.ogg"));
    EXPECT_EQ(1, callsOn("loadChunk", "fall.ogg"));

    Barrier* floor = obstacle->getFloorBarrier();
    ASSERT_NE(nullptr, floor);
    EXPECT_EQ(114.0, floor->bottom());
    EXPECT_EQ(80.0, obstacle->getWallBarrier()->bottom());
    // Ownership moves to the caller, yet the obstacle keeps pointing at the same barrier, so the
    // getter still returns it while a second take yields null. The taken barrier has to outlive
    // such uses.
    std::unique_ptr<Barrier> taken = obstacle->takeFloorBarrier();
    EXPECT_EQ(floor, taken.get());
    EXPECT_EQ(floor, obstacle->getFloorBarrier());
    EXPECT_EQ(nullptr, obstacle->takeFloorBarrier());
}

TEST_F(ObstacleTest, BrokenRecordsAndMissingBarriersFail) {
    const struct {
        std::string record;
        const char* logged;
    } cases[] = {
        {wallElement + " </OBSTACLE>", "Missing floor barrier"},
        {floorElement + " </OBSTACLE>", "Missing wall barrier"},
        {"<ANIMATION> 9 </ANIMATION> " + floorElement + " " + wallElement + " </OBSTACLE>",
         "Failed to retrieve animation"},
        {"<WALL> <BARRIER> <EDGES> 1 2 3 </EDGES> </BARRIER> </WALL> </OBSTACLE>", "Failed to read barrier"},
        {"<PROPERTIES> 1 0 x 1 </PROPERTIES> </OBSTACLE>", "Bad value: x"},
        {"<WEIGHT> 3 </WEIGHT> </OBSTACLE>", "Unknown tag: <WEIGHT>"},
    };
    for (const auto& entry : cases) {
        log.clear();
        // A new obstacle for each record, so barriers read by an earlier case cannot hide a
        // missing one.
        Obstacle obstacle(map.get());
        std::istringstream in(entry.record);
        EXPECT_EQ(-1, obstacle.readLevel(in)) << entry.record;
        EXPECT_TRUE(log.contains(entry.logged)) << entry.record << "\n" << log.text();
    }
    // A repeated barrier replaces the first one.
    auto twice =
        make(floorElement + " " + floorElement + " " + wallElement + " " + wallElement + " </OBSTACLE>");
    EXPECT_EQ(114.0, twice->getFloorBarrier()->bottom());

    expectEveryCutFails(log, obstacleRecord, [&](std::istream& in) {
        Obstacle obstacle(map.get());
        return obstacle.readLevel(in);
    });
}

TEST_F(ObstacleTest, PushSoundLoopsWhilePushedInView) {
    auto obstacle = make();
    recorder.clearCalls();
    obstacle->updateSounds();
    EXPECT_EQ(0, plays("push.ogg"));

    obstacle->setPushed(true);
    obstacle->updateSounds();
    // The second update finds the loop already running and must not start it again, so the count
    // stays at 1.
    obstacle->updateSounds();
    EXPECT_EQ(1, plays("push.ogg"));
    EXPECT_EQ(-1, recorder.last("play").value);  // looped

    obstacle->setPushed(false);
    obstacle->updateSounds();
    EXPECT_EQ(1, halts("push.ogg"));

    // Pushed out of view: silent; leaving the view stops the loop.
    placeCamera(2000, 0);
    obstacle->setPushed(true);
    obstacle->updateSounds();
    EXPECT_EQ(1, plays("push.ogg"));
    placeCamera(0, 0);
    // The pushed flag is still set from before, so coming back into view is enough to start the
    // loop a second time.
    obstacle->updateSounds();
    EXPECT_EQ(2, plays("push.ogg"));
    placeCamera(2000, 0);
    obstacle->updateSounds();
    EXPECT_EQ(2, halts("push.ogg"));

    // Without a picture it never counts as in view.
    auto hidden = make(floorElement + " " + wallElement + " " + soundElements + " </OBSTACLE>");
    hidden->setPushed(true);
    hidden->updateSounds();
    EXPECT_EQ(2, plays("push.ogg"));
}

TEST_F(ObstacleTest, FallSoundFollowsTheBlockAndTheCrashEndsIt) {
    // Puts the listener at the obstacle's own 400, 110, so the fall sound starts at 128 and any
    // distance can only lower it.
    SndManager::listener()->setPosition(ShpCoord(400, 110, 0));
    auto obstacle = make();
    recorder.clearCalls();
    obstacle->playFallSound();
    ASSERT_EQ(1, plays("fall.ogg"));
    // Kept now because last("play") will name another channel once the crash sound plays.
    const int channel = recorder.last("play").channel;
    EXPECT_EQ(128, recorder.channelVolume(channel));
    obstacle->move(0, -500, 0);
    // The volume is checked after this update, which follows the 500 unit move.
    obstacle->updateSounds();
    EXPECT_LT(recorder.channelVolume(channel), 128);

    obstacle->playCrashSound();
    EXPECT_EQ(1, halts("fall.ogg"));
    EXPECT_EQ(1, plays("crash.ogg"));
    obstacle->playFallSound();
    obstacle->stopFallSound();
    EXPECT_EQ(2, plays("fall.ogg"));
    EXPECT_FALSE(recorder.isChannelPlaying(recorder.last("play").channel));
}

TEST_F(ObstacleTest, MissingSoundFilesLeaveTheObstacleSilent) {
    // The failures must be set before make(), since the sounds are loaded while the record is
    // read. make() still expects 0, so a sound that cannot be loaded does not fail the record.
    recorder.failLoad("push.ogg");
    recorder.failLoad("fall.ogg");
    recorder.failLoad("crash.ogg");
    auto obstacle = make();
    // Drops the load attempts, which would otherwise leave the call list non-empty at the end.
    recorder.clearCalls();
    obstacle->setPushed(true);
    obstacle->updateSounds();
    obstacle->playFallSound();
    obstacle->stopFallSound();
    obstacle->playCrashSound();
    obstacle->setPushed(false);
    obstacle->updateSounds();
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(ObstacleTest, SavedRecordRestoresFallAndBarriers) {
    auto saved = make();
    // This and the 9 below differ from the 0 and 7 a level record gives, so the checks can tell
    // restored values from fresh ones.
    saved->setFallSpeed(-315.5);
    saved->setPropertyValue(9);
    saved->move(0, -40, 0);
    // The barriers are moved separately because move() on the obstacle leaves them in place: the
    // floor ends at 114 - 40 = 74, not 34.
    saved->getFloorBarrier()->move(0, -40);
    saved->getWallBarrier()->move(0, -40);
    std::ostringstream out;
    ASSERT_EQ(0, saved->write(out));
    // read() starts after the opening tag, so the tag is cut off here.
    const std::string body = out.str().substr(std::string("<OBSTACLE> ").size());

    auto restored = make();
    // The extra word shows that read() stops right after its own record and leaves the rest of the
    // stream for the next reader.
    std::istringstream in(body + " NEXT");
    ASSERT_EQ(0, restored->read(in));
    std::string next;
    in >> next;
    EXPECT_EQ("NEXT", next);
    EXPECT_EQ(-315.5, restored->getFallSpeed());
    EXPECT_EQ(9, restored->getPropertyValue());
    EXPECT_EQ(70.0, restored->getY());
    EXPECT_EQ(74.0, restored->getFloorBarrier()->bottom());
    EXPECT_EQ(40.0, restored->getWallBarrier()->bottom());

    expectEveryCutFails(log, body, [&](std::istream& s) {
        auto fresh = make();
        return fresh->read(s);
    });

    // An obstacle that never read a level record can neither be saved nor restored, even from the
    // body that was accepted above.
    Obstacle bare(map.get());
    std::ostringstream nothing;
    EXPECT_EQ(-1, bare.write(nothing));
    std::istringstream none(body);
    EXPECT_EQ(-1, bare.read(none));
}
