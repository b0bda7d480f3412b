// The gunner: the alert, bursts of four shots 100 ms apart, the run at the
// player and the shots from the run, standing and waiting when it cannot
// run, two grenades to sleep, and a dazed or sleeping gunner that a grenade
// leaves down.

#include <gtest/gtest.h>

#include <memory>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Gunner.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

namespace {

constexpr double runSpeed = 170.0;

}  // namespace

class GunnerTimeline : public EnemyTimeline {
protected:
    // One update as the map makes it: the step, the reaction, the shot.
    void frame(Gunner& gunner) {
        gunner.update(stepMs(), stepDt());
        if (gunner.createReaction()) {
            ++reactions;
        }
        if (gunner.takeShotRequest()) {
            ++shots;
        }
    }
    // Frames until done() holds, at most max; the frames taken or -1.
    template <class Done>
    int framesUntil(Gunner& gunner, Done done, int max = 2000) {
        for (int i = 0; i < max; ++i) {
            if (done()) {
                return i;
            }
            frame(gunner);
        }
        return done() ? max : -1;
    }
    // Updates from the first shot of a burst to the update in which ms have
    // passed since it (the shots come every 150 ms, the rest of a step
    // carried).
    int updatesFor(int ms) const { return (ms + stepMs() - 1) / stepMs(); }

    int reactions = 0;
    int shots = 0;
};

INSTANTIATE_TEST_SUITE_P(Steps, GunnerTimeline, ::testing::Values(17, 30));

TEST_P(GunnerTimeline, FiresABurstOfFourThenRunsAndFiresAgainFromTheRun) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(450, 40, false);

    // The alert: one reaction, firing once it has run 1050 ms (the 35th
    // frame of 30 ms).
    const int alert = framesUntil(gunner, [&] { return gunner.getState() != CS::StandLeft; });
    EXPECT_EQ(updatesFor(1050), alert);
    ASSERT_EQ(CS::AttackLeft, gunner.getState());
    EXPECT_TRUE(shows(gunner, CS::StandLeft));
    EXPECT_EQ(1, reactions);
    EXPECT_EQ(0, shots);

    // Four shots, the first 30 ms into the firing (the first frame of
    // 30 ms), then one each time 150 ms more have passed (every 5th frame).
    for (int i = 1; i < updatesFor(30); ++i) {
        frame(gunner);
    }
    EXPECT_EQ(0, shots);
    frame(gunner);
    EXPECT_EQ(1, shots);
    EXPECT_EQ(1, plays("gun.ogg"));
    int since = 0;
    for (int shot = 2; shot <= 4; ++shot) {
        while (since + 1 < updatesFor(150 * (shot - 1))) {
            frame(gunner);
            ++since;
        }
        EXPECT_EQ(shot - 1, shots);
        frame(gunner);
        ++since;
        EXPECT_EQ(shot, shots);
    }
    EXPECT_EQ(4, plays("gun.ogg"));
    EXPECT_EQ(800.0, gunner.getX());

    // The burst is over and the way is free: it runs at the player.
    frame(gunner);
    ASSERT_EQ(CS::RunLeft, gunner.getState());
    EXPECT_TRUE(shows(gunner, CS::RunLeft));
    EXPECT_EQ(4, shots);
    EXPECT_EQ(310.0, gunner.getSightRange());

    // After 200 px with the player in sight it fires again, 30 ms in.
    ASSERT_GT(framesUntil(gunner, [&] { return gunner.getState() != CS::RunLeft; }), 0);
    EXPECT_EQ(CS::AttackLeft, gunner.getState());
    EXPECT_LE(gunner.getRunDistance(), -200.0);
    EXPECT_GT(gunner.getRunDistance(), -200.0 - runSpeed * stepDt());
    EXPECT_EQ(4, shots);
    EXPECT_EQ(updatesFor(30), framesUntil(gunner, [&] { return shots == 5; }));
    EXPECT_EQ(1, reactions);
}

TEST_P(GunnerTimeline, AtItsLimitItStandsAfterABurstAndWaitsLongerWithoutAReaction) {
    // The limit is 2 px behind its left edge: it alerts (the step is free)
    // but cannot run.
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 738 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(600, 40, false);
    ASSERT_GT(framesUntil(gunner, [&] { return shots == 4; }), 0);
    frame(gunner);
    ASSERT_EQ(CS::StandLeft, gunner.getState());
    EXPECT_EQ(500.0, gunner.getSightRange());
    // The next first shot 1140 ms into the firing (the 38th frame of 30 ms):
    // the timer reaches the 150 ms gap from 150 - 1140.
    EXPECT_EQ(-990, gunner.getFireTimer());
    EXPECT_EQ(0, gunner.getShotCount());
    EXPECT_EQ(800.0, gunner.getX());

    // The next alert shows no reaction; the first shot waits for the fire
    // timer to climb from -990 to 150.
    const int alert = framesUntil(gunner, [&] { return gunner.getState() == CS::AttackLeft; });
    EXPECT_EQ(updatesFor(1050), alert);
    EXPECT_EQ(1, reactions);
    const int wait = framesUntil(gunner, [&] { return shots == 5; });
    EXPECT_EQ(updatesFor(1140), wait);
}

TEST_P(GunnerTimeline, TwoGrenadesPutItToSleepAfterItFacedThePlayerAndFired) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(1200, 900, false);

    // The first hit (as the map counts it): a cough, 1000 ms gassed, then it
    // faces the player and fires.
    gunner.addHitPoints(-1);
    frame(gunner);
    EXPECT_EQ(CS::GassedLeft, gunner.getState());
    EXPECT_EQ(1, plays("cough.ogg"));
    EXPECT_EQ(1, gunner.getLastHitPoints());
    const int staggered = framesUntil(gunner, [&] { return gunner.getState() != CS::GassedLeft; });
    EXPECT_NEAR(1000, staggered * stepMs(), stepMs());
    EXPECT_EQ(CS::AttackRight, gunner.getState());
    EXPECT_TRUE(gunner.isFacingRight());
    EXPECT_TRUE(shows(gunner, CS::StandRight));
    EXPECT_FALSE(gunner.isStateSoundPlayed());
    // The first shot 30 ms into the firing.
    EXPECT_EQ(updatesFor(30), framesUntil(gunner, [&] { return shots == 1; }));

    // The second hit takes the last hit point; the map gasses it. It coughs
    // again and sleeps 1000 ms later, for good.
    gunner.addHitPoints(-1);
    gunner.setGassed();
    frame(gunner);
    EXPECT_EQ(CS::GassedRight, gunner.getState());
    EXPECT_EQ(2, plays("cough.ogg"));
    const int asleep = framesUntil(gunner, [&] { return gunner.isAsleep(); });
    EXPECT_NEAR(1000, asleep * stepMs(), stepMs());
    EXPECT_EQ(CS::AsleepRight, gunner.getState());
    EXPECT_DOUBLE_EQ(39.0, gunner.getY());
    // The first Z 1020 ms later (34 frames of 30 ms), 25 px inside its left
    // edge.
    const int firstZ = framesUntil(gunner, [&] { return !gunner.getSleepZs().empty(); });
    EXPECT_EQ(updatesFor(1020), firstZ);
    EXPECT_DOUBLE_EQ(gunner.getLeft() + 25.0, gunner.getSleepZs().at(0).getPosition()->x());
    framesUntil(
        gunner, [] { return false; }, 200);
    EXPECT_EQ(CS::AsleepRight, gunner.getState());
    EXPECT_DOUBLE_EQ(39.0, gunner.getY());
}

TEST_F(EnemyWorld, AGunnerWithHitPointsBelowZeroFallsAsleepToo) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 2 0 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(100, 900, false);
    // Three hits in one frame (two grenades and a launcher shell).
    gunner.addHitPoints(-3);
    gunner.setGassed();
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getState() != CS::GassedRight; }, 200));
    EXPECT_EQ(CS::AsleepRight, gunner.getState());
    EXPECT_EQ(0, gunner.getHitPoints());
    run(gunner, 100);
    EXPECT_EQ(CS::AsleepRight, gunner.getState());
}

TEST_F(EnemyWorld, AGrenadeOnADazedGunnerGassesItAndItGetsUpFacingThePlayer) {
    // The watch runs in every state: the hit leaves the dazed gunner gassed
    // (no cough: the bonk set the sound flag), and with a hit point left it
    // gets up 1000 ms later facing the player, firing.
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 2 0 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(600, 40, false);
    gunner.setDazed();
    gunner.update(frameMs, frameDt);
    EXPECT_EQ(1, plays("bonk.ogg"));
    gunner.addHitPoints(-1);
    gunner.update(frameMs, frameDt);
    EXPECT_EQ(CS::GassedRight, gunner.getState());
    EXPECT_EQ(1, gunner.getLastHitPoints());
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getState() != CS::GassedRight; }, 100));
    EXPECT_EQ(CS::AttackLeft, gunner.getState());
    EXPECT_TRUE(gunner.isFacingLeft());
    EXPECT_EQ(1, gunner.getHitPoints());
    EXPECT_EQ(0, plays("cough.ogg"));
}

TEST_F(EnemyWorld, WhenThePlayerDiesDuringABurstItFiresTheRestAndStands) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(600, 40, false);
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getState() == CS::AttackLeft; }, 100));
    gunner.update(frameMs, frameDt);
    ASSERT_EQ(1, gunner.getShotCount());
    player().die();
    int shots = 1;
    gunner.takeShotRequest();
    for (int i = 0; i < 30 && gunner.getState() == CS::AttackLeft; ++i) {
        gunner.update(frameMs, frameDt);
        shots += gunner.takeShotRequest() ? 1 : 0;
    }
    EXPECT_EQ(4, shots);
    EXPECT_EQ(CS::StandLeft, gunner.getState());
    // The count stays at 4: its next firing state decides at once.
    EXPECT_EQ(4, gunner.getShotCount());
}

TEST_F(EnemyWorld, ARunningGunnerKeepsItsRunDistanceAcrossATurn) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 6 1 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(700, 40, false);
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getState() != CS::RunLeft; }, 300));
    ASSERT_EQ(CS::RunRight, gunner.getState());
    const double turned = gunner.getRunDistance();
    EXPECT_LT(turned, -200.0);
    gunner.update(frameMs, frameDt);
    EXPECT_DOUBLE_EQ(turned + runSpeed * frameDt, gunner.getRunDistance());
}

TEST_F(EnemyWorld, ARunBlockedWithNoTurnPendingStopsOnTheFloorWithALongerSight) {
    load(floorAt(500, 1600, 40) + characterRecord("14 800 40 6 1 0 1600 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(100, 900, false);
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getState() != CS::RunLeft; }, 300));
    EXPECT_EQ(CS::StandLeft, gunner.getState());
    EXPECT_GE(gunner.getLeft(), 500.0);
    EXPECT_EQ(500.0, gunner.getSightRange());
}

TEST_F(EnemyWorld, ARunStoppedStandsTheGunnerTheWayItRanWhateverItsFacing) {
    // A run to the left from a record that faces right: the end of the
    // floor stops it in the left standing state, facing as it was.
    load(floorAt(700, 1600, 40) + characterRecord("14 800 40 6 0 0 1600 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(100, 900, false);
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getState() != CS::RunLeft; }, 300));
    EXPECT_EQ(CS::StandLeft, gunner.getState());
    EXPECT_TRUE(shows(gunner, CS::StandLeft));
    EXPECT_TRUE(gunner.isFacingRight());
    EXPECT_GE(gunner.getLeft(), 700.0);
    EXPECT_EQ(500.0, gunner.getSightRange());
}

TEST_F(EnemyWorld, AComradeInTroubleBehindTurnsTheGunnerAbout) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 100 1500 -1") +
         characterRecord("1 1000 40 1 1 100 1500 -1"));
    Gunner& gunner = character<Gunner>(0);
    character<Character>(1).setDazed();
    putPlayer(100, 900, false);
    gunner.update(frameMs, frameDt);
    EXPECT_EQ(frameMs, gunner.getAlarm().elapsed());
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getState() != CS::StandLeft; }, 100));
    EXPECT_EQ(CS::StandRight, gunner.getState());
    EXPECT_TRUE(gunner.isFacingRight());
}

TEST_F(EnemyWorld, AKnockedUpGunnerFliesAtTwiceItsRunSpeedAndSleepsWhereItLands) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 58 1 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(100, 900, false);
    // The facing chooses the picture: gassed, facing left.
    EXPECT_TRUE(shows(gunner, CS::GassedLeft));
    gunner.knockUp(true);
    gunner.update(frameMs, frameDt);
    EXPECT_EQ(1, plays("clangwhiz.ogg"));
    EXPECT_EQ(800.0, gunner.getX());
    gunner.update(frameMs, frameDt);
    EXPECT_DOUBLE_EQ(800.0 + 2 * runSpeed * frameDt, gunner.getX());
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.isAsleep(); }, 200));
    EXPECT_EQ(CS::AsleepRight, gunner.getState());
    const double landed = gunner.getY();
    EXPECT_LE(landed, 39.0);
    // It fell asleep with its hit points: the watch gasses it (by its
    // facing, left) and it falls asleep again one pixel lower, for good.
    gunner.update(frameMs, frameDt);
    EXPECT_EQ(CS::GassedLeft, gunner.getState());
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.isAsleep(); }, 100));
    run(gunner, 100);
    EXPECT_EQ(CS::AsleepLeft, gunner.getState());
    EXPECT_DOUBLE_EQ(landed - 1.0, gunner.getY());
    EXPECT_EQ(0, plays("cough.ogg"));
}

TEST_F(EnemyWorld, ADyingPlayerBehindAGunnerThatTurnsBackInTheSameUpdateLeavesItStandingItsNewWay) {
    load(floorAt(0, 1600, 40) + characterRecord("14 506 40 6 1 0 1600 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(700, 40, false);
    ASSERT_EQ(0, readBlock(gunner, "445 650 0 0 " +
                                       characterBlock(2, 2, CS::RunLeft, true, 506, 40, -41, 120, 120) +
                                       "</GUNNER>"));
    player().die();
    gunner.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, gunner.getState());
    EXPECT_TRUE(gunner.isFacingRight());
    EXPECT_TRUE(shows(gunner, CS::StandRight));
    EXPECT_EQ(-1.0, gunner.getTurnBackX());
    EXPECT_EQ(-1.0, gunner.getPassX());
}

TEST_F(EnemyWorld, ADownedGunnerWithHitPointsLeftSleepsTwiceAndThenForGood) {
    // In the map's frame: a block falls onto the gunner (facing left, the
    // player behind it at a door). Dazed, it falls asleep with its two hit
    // points; its watch sees them drop and gasses it (no cough: the bonk set
    // the sound flag), and 1000 ms later it falls asleep again, one more
    // pixel lower, and stays asleep. The same when the player leaves the map
    // through the door while it is dazed and comes back: entering the map
    // puts it to sleep.
    const std::string map1 =
        "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
        "<GRAVITY> 1800 </GRAVITY>\n<IMAGE> 1 block.pcx 1 </IMAGE>\n" +
        floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 100 1500 -1") +
        "<OBSTACLE> <ANIMATION> 1 </ANIMATION> <LOCATION> 800 400 60 60 </LOCATION> <PROPERTIES> 0 0 0 0 "
        "</PROPERTIES> <FLOOR> <BARRIER> <EDGES> 770 830 430 404 </EDGES> <OFFSET> 26 </OFFSET> </BARRIER> "
        "</FLOOR> <WALL> <BARRIER> <EDGES> 770 830 430 370 </EDGES> </BARRIER> </WALL> </OBSTACLE>\n"
        "<DOOR> 1300 100 80 120 2 300 40 </DOOR>\n</MAP>\n";
    const std::string map2 =
        "<MAP>\n<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
        "<GRAVITY> 1800 </GRAVITY>\n" +
        floorAt(0, 1600, 40) + "<DOOR> 300 100 80 120 1 1300 40 </DOOR>\n</MAP>\n";
    world->writeLevel("downed.xml",
                      "<LEVEL>\n<PLAYER_X> 1300 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>\n<CAMERA_X> 1000 "
                      "</CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n" +
                          map1 + map2 + "</LEVEL>\n");
    // Through the door and back: up at the door, once the walk has ended.
    const auto useDoor = [this]() {
        Map* from = world->map();
        world->press(SK_UP);
        world->step();
        world->release(SK_UP);
        ASSERT_TRUE(world->stepUntil([&] { return world->map() != from; }, 100));
        world->step();
    };
    for (const bool leaveAndComeBack : {false, true}) {
        SCOPED_TRACE(leaveAndComeBack ? "dazed, then the map entered again" : "dazed by a falling block");
        ASSERT_EQ(0, world->load("downed.xml")) << log.text();
        world->sounds().clearCalls();
        world->draw();
        Gunner& gunner = character<Gunner>();
        ASSERT_TRUE(world->stepUntil([&] { return gunner.isIncapacitated(); }, 100));
        world->step();
        ASSERT_EQ(CS::DazedLeft, gunner.getState());
        EXPECT_EQ(1, plays("bonk.ogg"));
        const double standing = gunner.getY();
        if (leaveAndComeBack) {
            useDoor();
            ASSERT_EQ(2, world->map()->getId());
            world->draw();
            useDoor();
            ASSERT_EQ(1, world->map()->getId());
            // Entering put it to sleep, and its watch gassed it at once.
            EXPECT_EQ(CS::GassedLeft, gunner.getState());
        } else {
            ASSERT_TRUE(world->stepUntil([&] { return gunner.isAsleep(); }, 100));
            EXPECT_EQ(CS::AsleepLeft, gunner.getState());
            world->step();
            EXPECT_EQ(CS::GassedLeft, gunner.getState());
        }
        EXPECT_EQ(0, gunner.getHitPoints());
        EXPECT_EQ(0, gunner.getLastHitPoints());
        EXPECT_DOUBLE_EQ(standing - 1.0, gunner.getY());
        int gassedFrames = 0;
        while (!gunner.isAsleep() && gassedFrames < 100) {
            world->step();
            ++gassedFrames;
        }
        EXPECT_NEAR(1000, gassedFrames * frameMs, frameMs);
        world->steps(200);
        EXPECT_EQ(CS::AsleepLeft, gunner.getState());
        EXPECT_DOUBLE_EQ(standing - 2.0, gunner.getY());
        EXPECT_EQ(0, plays("cough.ogg"));
        EXPECT_EQ(1, plays("bonk.ogg"));
        EXPECT_EQ(0, world->deaths());
        world->unload();
    }
}
