// The thug taken out: gassed, dazed, slammed, knocked up, falling and asleep,
// each with its one opening sound and its way to sleep on the ground; the
// sleep Zs; downed in the air, it drops before it sleeps.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Thug.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

namespace {

// Each case of the timeline test counts plays of every sound listed here, so a stray sound from
// another downed state fails it. A downed state with a new sound needs an entry, or a stray play
// of it would go unnoticed.
const char* const openingSounds[] = {"gasp.ogg", "bonk.ogg", "crash2.ogg", "fall.ogg", "clangwhiz.ogg"};

}  // namespace

using ThugDownedTimeline = EnemyTimeline;

// The timeline tests run once for 17 and once for 30, so they work in milliseconds through
// stepMs() and stepDt(). A fixed number of updates would fit only one of the two runs.
INSTANTIATE_TEST_SUITE_P(Steps, ThugDownedTimeline, ::testing::Values(17, 30));

TEST_P(ThugDownedTimeline, EachDownedStateOpensWithItsSoundAndEndsAsleepOnTheGround) {
    struct Case {
        const char* name;
        // The thug's record; the ground is at y 40.
        const char* record;
        // Empty where the record itself starts the thug in the wanted state: 12 loads as FallLeft
        // and 41 as AsleepLeft.
        std::function<void(Thug&)> takeOut;
        int downedState;
        // Null marks the thug that is asleep from the start: the checks on falling asleep are
        // skipped and none of the sounds may play.
        const char* sound;
        // Time from the first downed update to sleep, about.
        int sleepAfterMs;
        // The side follows the downed state, not the record's facing: the knocked up thug is
        // loaded facing left and ends as AsleepRight.
        int sleepState;
    };
    const Case cases[] = {
        {"gassed", "1 800 40 1 1 100 1500 -1", [](Thug& t) { t.setGassed(); }, CS::GassedLeft, "gasp.ogg",
         1000, CS::AsleepLeft},
        {"dazed", "1 800 40 2 0 100 1500 -1", [](Thug& t) { t.setDazed(); }, CS::DazedRight, "bonk.ogg", 1000,
         CS::AsleepRight},
        {"slammed", "1 800 40 2 0 100 1500 -1", [](Thug& t) { t.slamIntoWall(); }, CS::WallSlamRight,
         "crash2.ogg", 1000, CS::AsleepRight},
        // Facing left, thrown to the right: it flies right and lies down
        // facing right.
        {"knocked up", "1 800 40 1 1 100 1500 -1", [](Thug& t) { t.knockUp(true); }, CS::KnockedUpRight,
         "clangwhiz.ogg", 700, CS::AsleepRight},
        {"falling", "1 800 300 12 1 100 1500 -1", [](Thug&) {}, CS::FallLeft, "fall.ogg", 2500,
         CS::AsleepLeft},
        {"asleep", "1 800 40 41 1 100 1500 -1", [](Thug&) {}, CS::AsleepLeft, nullptr, 0, CS::AsleepLeft},
    };
    // Sound counts must start afresh with each case: the dazed thug may show no gasp.ogg although
    // the gassed one before it played it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(floorAt(0, 1600, 40) + characterRecord(c.record));
        Thug& thug = character<Thug>();
        putPlayer(100, 900, false);
        c.takeOut(thug);
        ASSERT_EQ(c.downedState, thug.getState());
        EXPECT_TRUE(thug.isIncapacitated() || thug.isAsleep());

        // The limit of 5000 ms is 294 updates of 17 ms or 166 of 30 ms, twice what the slowest
        // case, the fall, should take.
        const int updates = stepsUntil(
            thug, [&] { return thug.isAsleep(); }, 5000 / stepMs());
        // Zero is allowed, since the thug loaded asleep needs no update.
        ASSERT_GE(updates, 0);
        EXPECT_NEAR(c.sleepAfterMs, updates * stepMs(), 150);
        EXPECT_EQ(c.sleepState, thug.getState());
        if (c.sound != nullptr) {
            // Fallen asleep now: no hit points, at the sleepers' depth, on the
            // ground where the landing frame began, one pixel lower.
            EXPECT_EQ(0, thug.getHitPoints());
            EXPECT_EQ(DrawDepth::asleep, thug.getZ());
            EXPECT_LE(thug.getY(), 39.0);
            // Leaves room for one update's travel at 840 px per second plus the pixel: with 30 ms
            // steps that is 25.2 px, so y must be above 12.8.
            EXPECT_GT(thug.getY(), 39.0 - 840.0 * stepDt() - 1.0);
        }
        // Its one opening sound, and no other.
        for (const char* sound : openingSounds) {
            const bool opening = c.sound != nullptr && std::string(sound) == c.sound;
            // The fall is the one case with two sounds: fall.ogg opens it and crash2.ogg marks the
            // landing.
            const bool landingCrash = c.downedState == CS::FallLeft && std::string(sound) == "crash2.ogg";
            EXPECT_EQ(opening || landingCrash ? 1 : 0, plays(sound)) << sound;
        }
        // Asleep for good, with the sleep picture; nothing wakes it.
        const double x = thug.getX();
        const double y = thug.getY();
        steps(thug, 200);
        EXPECT_EQ(c.sleepState, thug.getState());
        EXPECT_TRUE(shows(thug, c.sleepState));
        EXPECT_EQ(x, thug.getX());
        EXPECT_EQ(y, thug.getY());
        world->unload();
    }
}

TEST_P(ThugDownedTimeline, AKnockedUpThugStopsDriftingAtAWallAndDropsStraightDown) {
    load(floorAt(0, 1600, 40) + wallAt(900, 940, 600, 0) + characterRecord("1 800 40 2 0 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(100, 900, false);
    thug.knockUp(true);
    steps(thug, 1);
    // The first update after the knock already shows the picture, which is the gassed one, but
    // does not move the thug sideways yet.
    EXPECT_EQ(800.0, thug.getX());
    EXPECT_TRUE(shows(thug, CS::GassedRight));
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.isDriftStopped(); }, 500),
              0);
    const double x = thug.getX();
    // The wall's near face is at 900; the tiny allowance is for rounding in the computed edge.
    EXPECT_LT(thug.getRight(), 900.0 + 1e-9);
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.isAsleep(); }, 500),
              0);
    // Compared exactly: once the drift has stopped, not even a fraction of a pixel may be added on
    // the way down.
    EXPECT_EQ(x, thug.getX());
    EXPECT_EQ(CS::AsleepRight, thug.getState());
    EXPECT_LE(thug.getY(), 39.0);
}

TEST_F(EnemyWorld, AThugGassedWhileHangingOverAnEdgeDropsToTheGroundBeforeItSleeps) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 300 12 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(100, 900, false);
    run(thug, 5);
    ASSERT_EQ(CS::FallLeft, thug.getState());
    // Five updates into the fall state it still hangs at its starting height, and fall.ogg has not
    // played; the last check relies on that.
    ASSERT_EQ(300.0, thug.getY());
    thug.setGassed();
    bool sleptInTheAir = false;
    ASSERT_TRUE(runUntil(
        thug,
        [&] {
            // Tested after each update and kept, so the first moment of sleep is judged by the
            // height it happened at.
            sleptInTheAir = sleptInTheAir || (thug.isAsleep() && thug.getY() > 40.0);
            return thug.isAsleep();
        },
        500));
    EXPECT_FALSE(sleptInTheAir);
    EXPECT_EQ(CS::AsleepLeft, thug.getState());
    EXPECT_DOUBLE_EQ(39.0, thug.getY());
    EXPECT_EQ(1, plays("gasp.ogg"));
    EXPECT_EQ(0, plays("fall.ogg"));
}

TEST_F(EnemyWorld, AThugPutToSleepInTheAirDropsToTheGroundAsleep) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 2 0 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(100, 900, false);
    thug.knockUp(true);
    run(thug, 10);
    ASSERT_GT(thug.getY(), 100.0);
    // As the map does on entering with a downed thug.
    thug.fallAsleep();
    // An update of no time comes first; the sleeper must still drop afterwards.
    thug.update(0, 0.0);
    ASSERT_TRUE(runUntil(thug, [&] { return thug.getY() <= 40.0; }, 200));
    const double y = thug.getY();
    run(thug, 50);
    EXPECT_EQ(y, thug.getY());
    EXPECT_EQ(CS::AsleepRight, thug.getState());
}

TEST_F(EnemyWorld, AThugGassedInTheAirWithNothingBelowIsGoneOnceLostBelowTheMap) {
    // The floor ends at 400 and the thug is at 800, so it can never land. Sleep must wait until it
    // is lost far below, not come when the gassed picture ends in mid-air.
    load(floorAt(0, 400, 40) + characterRecord("1 800 300 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(100, 900, false);
    thug.setGassed();
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.isAsleep(); }, 2000));
    EXPECT_LT(thug.getTop(), -1000.0);
}

TEST_F(EnemyWorld, OnlyTheFirstDownedStateOfItsLifePlaysItsSound) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 2 0 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(100, 900, false);
    thug.slamIntoWall();
    thug.update(frameMs, frameDt);
    EXPECT_EQ(1, plays("crash2.ogg"));
    // A grenade gasses the slammed thug: silent, and it sleeps on its own
    // picture's time.
    thug.setGassed();
    thug.update(frameMs, frameDt);
    EXPECT_EQ(0, plays("gasp.ogg"));
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.isAsleep(); }, 100));
    EXPECT_EQ(CS::AsleepRight, thug.getState());
    // Asked again after it sleeps, so a gasp that was merely late would fail too.
    EXPECT_EQ(0, plays("gasp.ogg"));
}

TEST_F(EnemyWorld, AsleepItEmitsAZEverySecondAboveItsFeet) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 41 1 100 1500 -1") +
         characterRecord("1 400 40 42 0 100 1500 -1"));
    Thug& left = character<Thug>(0);
    Thug& right = character<Thug>(1);
    // 33 updates of 30 ms make 990 ms, just short of a second; the 34th reaches 1020 ms and brings
    // the first Z.
    run(left, 33);
    run(right, 33);
    EXPECT_TRUE(left.getSleepZs().empty());
    left.update(frameMs, frameDt);
    right.update(frameMs, frameDt);
    ASSERT_EQ(1u, left.getSleepZs().size());
    ASSERT_EQ(1u, right.getSleepZs().size());
    const ShpCoord* z = left.getSleepZs().at(0).getPosition();
    // The Zs mirror with the facing: 25 px inside the right edge when it lies facing left, 25 px
    // inside the left edge when facing right. Their height is 60 px above the feet at 40.
    EXPECT_DOUBLE_EQ(left.getRight() - 25.0, z->x());
    EXPECT_DOUBLE_EQ(100.0, z->y());
    EXPECT_DOUBLE_EQ(right.getLeft() + 25.0, right.getSleepZs().at(0).getPosition()->x());
    run(left, 34);
    EXPECT_EQ(2u, left.getSleepZs().size());
    left.drawExtras();
}
