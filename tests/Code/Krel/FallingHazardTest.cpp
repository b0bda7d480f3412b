// The icicle and the drop: the icicle falls when the player passes beneath
// with a clear drop and shatters on the floor; the drop spawns, falls and
// waits again; neither falls for ever past the map's bottom.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Gph/GphObject.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Drop.h"
#include "Code/Krel/Icicle.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

// The speed a fall gains in one 30 ms frame at gravity 1800.
constexpr double gain = 1800.0 * 0.03;

}  // namespace

class IcicleTest : public CreatureWorld {
protected:
    // An icicle hanging with its tip at (400, 500) over a floor at 40, with
    // more terrain if given; the player far to the left.
    Icicle& loadIcicle(const std::string& terrain = floorAt(0, 1600, 40)) {
        load(terrain + characterRecord("13 400 500 7 0 -1"));
        placePlayer(100.0, 40.0);
        return character<Icicle>();
    }
    static bool shows(const Icicle& icicle, int state) {
        return icicle.getTexture() == icicle.findAnimation(state);
    }
};

TEST_F(IcicleTest, HangsUntilThePlayerIsBelowItAndThenFalls) {
    Icicle& icicle = loadIcicle();
    EXPECT_EQ(CS::Rest, icicle.getState());
    EXPECT_TRUE(icicle.isFacingLeft());
    run(icicle, 10);
    EXPECT_EQ(CS::Rest, icicle.getState());
    EXPECT_TRUE(shows(icicle, CS::Rest));

    // Just outside its width: nothing.
    placePlayer(379.0, 40.0);
    run(icicle, 3);
    EXPECT_EQ(CS::Rest, icicle.getState());

    placePlayer(380.0, 40.0);
    icicle.update(frameMs, frameDt);
    EXPECT_EQ(CS::FlyLeft, icicle.getState());
    EXPECT_EQ(1, plays("icicle.ogg"));
    EXPECT_EQ(500.0, icicle.getY());
    // Falling keeps the hanging picture.
    EXPECT_TRUE(shows(icicle, CS::Rest));
}

TEST_F(IcicleTest, ADyingPlayerOrOneAboveItsTipDoesNotBringItDown) {
    Icicle& icicle = loadIcicle();
    placePlayer(400.0, 401.0);
    run(icicle, 3);
    EXPECT_EQ(CS::Rest, icicle.getState());
    placePlayer(400.0, 40.0);
    player().die();
    ASSERT_TRUE(player().isDying());
    run(icicle, 3);
    EXPECT_EQ(CS::Rest, icicle.getState());
}

TEST_F(IcicleTest, AFloorBetweenKeepsItHangingUntilThePlayerIsAboveThatFloor) {
    // A ledge at 200..240 under the icicle.
    Icicle& icicle = loadIcicle(floorAt(0, 1600, 40) + floorAt(300, 500, 240));
    placePlayer(400.0, 40.0);
    run(icicle, 5);
    EXPECT_EQ(CS::Rest, icicle.getState());
    // On the ledge, the span from the player's top to the tip is clear.
    placePlayer(410.0, 240.0);
    icicle.update(frameMs, frameDt);
    ASSERT_EQ(CS::FlyLeft, icicle.getState());
    ASSERT_TRUE(runUntil(
        icicle, [&] { return icicle.getState() != CS::FlyLeft; }, 100));
    EXPECT_EQ(CS::AsleepLeft, icicle.getState());
    // It sank into the ledge's slab before the landing was seen.
    EXPECT_LE(icicle.getY(), 240.0 - 1.0 + Icicle::shatterLift);
    EXPECT_GT(icicle.getY(), 200.0);
}

TEST_F(IcicleTest, FallsUnderGravityUpTo840AndShattersOnTheFloor) {
    Icicle& icicle = loadIcicle();
    placePlayer(400.0, 40.0);
    icicle.update(frameMs, frameDt);
    ASSERT_EQ(CS::FlyLeft, icicle.getState());

    // Each frame moves by the speed before that frame's gain.
    double speed = 0.0;
    double y = 500.0;
    for (int frame = 0; frame < 16; ++frame) {
        icicle.update(frameMs, frameDt);
        y += speed * frameDt;
        speed -= gain;
        ASSERT_DOUBLE_EQ(y, icicle.getY()) << "frame " << frame;
        ASSERT_DOUBLE_EQ(speed, icicle.getVerticalSpeed()) << "frame " << frame;
    }
    // Once at -840 or beyond, the speed stays.
    EXPECT_LE(icicle.getVerticalSpeed(), -840.0);
    EXPECT_GT(icicle.getVerticalSpeed(), -840.0 - gain);
    const double fastest = icicle.getVerticalSpeed();
    ASSERT_EQ(CS::FlyLeft, icicle.getState());
    icicle.update(frameMs, frameDt);
    EXPECT_EQ(fastest, icicle.getVerticalSpeed());

    ASSERT_TRUE(runUntil(
        icicle, [&] { return icicle.getState() != CS::FlyLeft; }, 100));
    // Shattered: asleep for good, harmless, behind the platforms, the broken
    // picture, lifted from where it sank into the floor, with its sound.
    EXPECT_EQ(CS::AsleepLeft, icicle.getState());
    EXPECT_TRUE(icicle.isAsleep());
    EXPECT_FALSE(icicle.isIncapacitated());
    EXPECT_EQ(0, icicle.getHitPoints());
    EXPECT_EQ(DrawDepth::asleep, icicle.getZ());
    EXPECT_EQ(1, plays("knife_deflection.ogg"));
    icicle.update(frameMs, frameDt);
    EXPECT_TRUE(shows(icicle, CS::AsleepLeft));
    const double restY = icicle.getY();
    EXPECT_GT(restY, 0.0 - 1.0 + Icicle::shatterLift);
    EXPECT_LE(restY, 40.0 - 1.0 + Icicle::shatterLift);
    run(icicle, 100);
    EXPECT_EQ(restY, icicle.getY());
    EXPECT_EQ(1, plays("knife_deflection.ogg"));
    EXPECT_EQ(1, plays("icicle.ogg"));
}

// However far it sank into the floor before the landing was seen (a frame's
// fall, longer in long frames), the broken icicle's picture is drawn with its
// bottom on the floor's surface, while its body stays where it came to rest.
TEST_F(IcicleTest, ShatteredItsPiecesLieOnTheFloorItLandedOn) {
    struct Case {
        const char* what;
        std::string terrain;
        std::vector<int> steps;
        double surface;
    };
    const Case cases[] = {
        {"steady frames", floorAt(0, 1600, 40), {frameMs}, 40.0},
        {"uneven frames", floorAt(0, 1600, 40), {3, 29, 11, 30, 1, 17}, 40.0},
        {"short frames", floorAt(0, 1600, 40), {4}, 40.0},
        {"on a ledge over the floor", floorAt(0, 1600, 40) + floorAt(300, 500, 240), {7, 30}, 240.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Icicle& icicle = loadIcicle(c.terrain);
        EXPECT_EQ(0.0, icicle.restShift());  // hanging: no floor just under it
        placePlayer(400.0, c.surface);
        std::size_t i = 0;
        while (icicle.getState() != CS::AsleepLeft && i < 400) {
            const int ms = c.steps[i++ % c.steps.size()];
            icicle.update(ms, ms / 1000.0);
        }
        ASSERT_EQ(CS::AsleepLeft, icicle.getState());
        EXPECT_NEAR(c.surface, icicle.getBottom() + icicle.restShift(), 1e-9);
        const double pictureY = icicle.getGraphic()->getPosition()->y();
        icicle.draw();
        EXPECT_EQ(pictureY, icicle.getGraphic()->getPosition()->y());
    }
}

TEST_F(IcicleTest, OverAPitItStopsOnceLostBelowTheMap) {
    // The floor has a gap from 300 to 500 under the icicle.
    Icicle& icicle = loadIcicle(floorAt(0, 300, 40) + floorAt(500, 1600, 40));
    placePlayer(400.0, 40.0);
    ASSERT_TRUE(runUntil(
        icicle, [&] { return icicle.getState() == CS::AsleepLeft; }, 200));
    EXPECT_LT(icicle.getTop(), -1000.0);
    EXPECT_GT(icicle.getTop(), -1000.0 - 30.0);
    EXPECT_EQ(0.0, icicle.getVerticalSpeed());
    EXPECT_EQ(0, plays("knife_deflection.ogg"));
    const double y = icicle.getY();
    run(icicle, 100);
    EXPECT_EQ(y, icicle.getY());
    EXPECT_EQ(CS::AsleepLeft, icicle.getState());
}

TEST_F(IcicleTest, WithoutItsSoundsItFallsAndShattersSilently) {
    world->sounds().failLoad("icicle.ogg");
    world->sounds().failLoad("knife_deflection.ogg");
    Icicle& icicle = loadIcicle();
    placePlayer(400.0, 40.0);
    ASSERT_TRUE(runUntil(
        icicle, [&] { return icicle.getState() == CS::AsleepLeft; }, 100));
    EXPECT_EQ(0, world->sounds().count("play"));
}

TEST_F(IcicleTest, ZeroTimeNeitherMovesNorSpeedsUpAFall) {
    Icicle& icicle = loadIcicle();
    icicle.update(0, 0.0);
    EXPECT_EQ(500.0, icicle.getY());
    placePlayer(400.0, 40.0);
    run(icicle, 3);
    const double y = icicle.getY();
    const double speed = icicle.getVerticalSpeed();
    run(icicle, 5, 0);
    EXPECT_EQ(y, icicle.getY());
    EXPECT_EQ(speed, icicle.getVerticalSpeed());
    EXPECT_EQ(CS::FlyLeft, icicle.getState());
}

class DropTest : public CreatureWorld {
protected:
    // A drop recorded at (0, 0) that spawns at (400, 500) over a floor at 40
    // (or the terrain given), its wait starting at timerStart; the camera
    // near the spawn point unless told otherwise.
    Drop& loadDrop(int timerStart, const std::string& terrain = floorAt(0, 1600, 40), bool onScreen = true) {
        load(terrain + characterRecord("15 0 0 22 1 400 500 " + std::to_string(timerStart) + " -1"), 3200);
        placePlayer(onScreen ? 400.0 : 2800.0, 40.0);
        placeCamera(onScreen ? 400.0 : 2800.0, 300.0);
        return character<Drop>();
    }
};

TEST_F(DropTest, WaitsUnseenThenSpawnsFallsAndWaitsAgain) {
    Drop& drop = loadDrop(1000);
    EXPECT_EQ(CS::Rest, drop.getState());
    EXPECT_TRUE(drop.isFacingLeft());
    EXPECT_EQ(0.0, drop.getX());
    // The level's 1000 ms counts as 990 (the first fall came on the 35th
    // frame of 30 ms): 990 + 34 x 30 = 2010; the 35th update reaches the
    // wait of 2040 and spawns.
    run(drop, 34);
    EXPECT_EQ(CS::Rest, drop.getState());
    EXPECT_EQ(2010.0, drop.getWaitTimer());
    drop.update(frameMs, frameDt);
    EXPECT_EQ(CS::FlyLeft, drop.getState());
    EXPECT_EQ(400.0, drop.getX());
    EXPECT_EQ(500.0, drop.getY());
    EXPECT_EQ(0.0, drop.getWaitTimer());
    EXPECT_EQ(1, plays("drop.ogg"));
    // The spawn point is now its home.
    double homeX = 0.0;
    double homeY = 0.0;
    double homeZ = 0.0;
    drop.getHomePosition(homeX, homeY, homeZ);
    EXPECT_EQ(400.0, homeX);
    EXPECT_EQ(500.0, homeY);

    ASSERT_TRUE(runUntil(
        drop, [&] { return drop.getState() != CS::FlyLeft; }, 100));
    // Landed: parked below the map, waiting from 0.
    EXPECT_EQ(CS::Rest, drop.getState());
    EXPECT_EQ(Drop::parkY, drop.getY());
    EXPECT_EQ(0.0, drop.getVerticalSpeed());
    EXPECT_EQ(0.0, drop.getWaitTimer());

    // The next fall starts 2040 ms later, on the 68th frame.
    run(drop, 67);
    EXPECT_EQ(CS::Rest, drop.getState());
    drop.update(frameMs, frameDt);
    EXPECT_EQ(CS::FlyLeft, drop.getState());
    EXPECT_EQ(500.0, drop.getY());
    EXPECT_EQ(2, plays("drop.ogg"));
}

TEST_F(DropTest, FallsUnderGravityLikeTheIcicle) {
    Drop& drop = loadDrop(2001);
    drop.update(frameMs, frameDt);
    ASSERT_EQ(CS::FlyLeft, drop.getState());
    double speed = 0.0;
    double y = 500.0;
    for (int frame = 0; frame < 10; ++frame) {
        drop.update(frameMs, frameDt);
        y += speed * frameDt;
        speed -= gain;
        ASSERT_DOUBLE_EQ(y, drop.getY());
        ASSERT_DOUBLE_EQ(speed, drop.getVerticalSpeed());
    }
}

TEST_F(DropTest, OffScreenItFallsSilently) {
    Drop& drop = loadDrop(2001, floorAt(0, 1600, 40), false);
    drop.update(frameMs, frameDt);
    EXPECT_EQ(CS::FlyLeft, drop.getState());
    EXPECT_EQ(0, plays("drop.ogg"));
}

TEST_F(DropTest, WithoutItsSoundItFallsSilently) {
    world->sounds().failLoad("drop.ogg");
    Drop& drop = loadDrop(2001);
    drop.update(frameMs, frameDt);
    EXPECT_EQ(CS::FlyLeft, drop.getState());
    EXPECT_EQ(0, plays("drop.ogg"));
}

TEST_F(DropTest, OverAPitItEndsItsFallBelowTheMapAndComesBack) {
    Drop& drop = loadDrop(2001, floorAt(0, 300, 40) + floorAt(500, 1600, 40));
    drop.update(frameMs, frameDt);
    ASSERT_EQ(CS::FlyLeft, drop.getState());
    ASSERT_TRUE(runUntil(
        drop, [&] { return drop.getState() != CS::FlyLeft; }, 200));
    EXPECT_EQ(CS::Rest, drop.getState());
    EXPECT_EQ(Drop::parkY, drop.getY());
    EXPECT_EQ(0.0, drop.getWaitTimer());
    EXPECT_EQ(0.0, drop.getVerticalSpeed());
    ASSERT_TRUE(runUntil(
        drop, [&] { return drop.getState() == CS::FlyLeft; }, 100));
    EXPECT_EQ(500.0, drop.getY());
}

TEST_F(DropTest, ZeroTimeNeitherWaitsNorMoves) {
    Drop& drop = loadDrop(1000);
    run(drop, 10, 0);
    EXPECT_EQ(990.0, drop.getWaitTimer());
    EXPECT_EQ(0.0, drop.getY());
    // 1049 ms more falls 1 ms short of the 2040 ms wait; an update of no
    // time does not reach it, the next millisecond does.
    drop.update(1049, 1.049);
    drop.update(0, 0.0);
    EXPECT_EQ(CS::Rest, drop.getState());
    drop.update(1, 0.001);
    ASSERT_EQ(CS::FlyLeft, drop.getState());
    run(drop, 10, 0);
    EXPECT_EQ(500.0, drop.getY());
    EXPECT_EQ(0.0, drop.getVerticalSpeed());
}
