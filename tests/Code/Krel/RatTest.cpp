// The rat: idle turns by the random source, the walk between its limits and
// up to ledges and walls, the road from gassed or dazed to asleep with its
// squeak, and the sleep Zs.

#include <gtest/gtest.h>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/SleepZs.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

// The rat's step in one 30 ms frame at 105 px/s.
constexpr double step = 105.0 * 0.03;

}  // namespace

class RatTest : public CreatureWorld {
protected:
    // A rat at (400, 40) on a floor along the whole map.
    Rat& loadRat(const std::string& fields, const std::string& terrain = floorAt(0, 1600, 40)) {
        load(terrain + characterRecord(fields));
        return character<Rat>();
    }
    static bool shows(const Rat& rat, int state) { return rat.getTexture() == rat.findAnimation(state); }
};

TEST_F(RatTest, StandsUntilTheIdleTimeIsUpAndTurnsOnADrawOfOne) {
    Rat& rat = loadRat("2 400 40 1 1 200 600 -1");
    Random::script({1});
    // 2499 ms idle: no draw yet; the scripted 1 is still waiting.
    rat.update(2499, 2.499);
    rat.update(1, 0.001);
    EXPECT_EQ(CS::StandLeft, rat.getState());
    EXPECT_EQ(2500, rat.getIdleTimer());
    // The draws come once per 30 ms of idle time past the delay: none in
    // an update of no time, one in the first 30 ms, and 1 sets it off to
    // the right.
    rat.update(0, 0.0);
    EXPECT_EQ(CS::StandLeft, rat.getState());
    rat.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunRight, rat.getState());
    EXPECT_TRUE(rat.isFacingRight());
    EXPECT_EQ(0, rat.getIdleTimer());
    EXPECT_TRUE(shows(rat, CS::RunRight));
    EXPECT_EQ(400.0, rat.getX());
}

TEST_F(RatTest, ADrawOtherThanOneKeepsItStandingAndCounting) {
    Rat& rat = loadRat("2 400 40 2 0 200 600 -1");
    Random::script({0, 2, 49, 1});
    rat.update(2500, 2.5);
    run(rat, 3);
    EXPECT_EQ(CS::StandRight, rat.getState());
    EXPECT_EQ(2500 + 3 * frameMs, rat.getIdleTimer());
    rat.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunLeft, rat.getState());
    EXPECT_TRUE(rat.isFacingLeft());
}

TEST_F(RatTest, WalksToItsLimitAndStandsFacingTheWayItWalked) {
    Rat& rat = loadRat("2 400 40 7 0 200 600 -1");
    ASSERT_TRUE(runUntil(
        rat, [&] { return rat.getState() != CS::RunRight; }, 100));
    EXPECT_EQ(CS::StandRight, rat.getState());
    EXPECT_TRUE(rat.isFacingRight());
    EXPECT_TRUE(shows(rat, CS::StandRight));
    // The last step kept the right edge strictly inside the limit; the next
    // one would have reached it.
    EXPECT_LT(rat.getRight(), 600.0);
    EXPECT_GE(rat.getRight() + step, 600.0);
    EXPECT_DOUBLE_EQ(40.0, rat.getY());

    // Back the other way after the next turn, down to the left limit.
    Random::script({1});
    rat.update(2500, 2.5);
    rat.update(frameMs, frameDt);
    ASSERT_EQ(CS::RunLeft, rat.getState());
    ASSERT_TRUE(runUntil(
        rat, [&] { return rat.getState() != CS::RunLeft; }, 200));
    EXPECT_EQ(CS::StandLeft, rat.getState());
    EXPECT_GT(rat.getLeft(), 200.0);
    EXPECT_LE(rat.getLeft() - step, 200.0);
}

TEST_F(RatTest, WalkAnimationCyclesThreeFramesOf50Ms) {
    Rat& rat = loadRat("2 400 40 7 0 0 1600 -1");
    GphAnimatedTexture* walk = rat.findAnimation(CS::RunRight);
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ(3u, walk->getFrameCount());
    EXPECT_EQ(50u, walk->getMillisecondsPerFrame());
    EXPECT_EQ(1u, rat.findAnimation(CS::StandRight)->getFrameCount());
    rat.update(50, 0.05);
    EXPECT_EQ(1u, walk->getCurrentFrame());
    rat.update(50, 0.05);
    rat.update(50, 0.05);
    EXPECT_EQ(0u, walk->getCurrentFrame());
}

TEST_F(RatTest, WithNoRoomBetweenItsLimitsItTurnsAndStandsAtOnce) {
    // Left edge 370 and right edge 430 lie just inside the limits.
    Rat& rat = loadRat("2 400 40 1 1 369 432 -1");
    Random::script({1});
    rat.update(2500, 2.5);
    rat.update(frameMs, frameDt);
    ASSERT_EQ(CS::RunRight, rat.getState());
    rat.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, rat.getState());
    EXPECT_EQ(400.0, rat.getX());
}

TEST_F(RatTest, StopsWhereTheFloorEndsAndBeforeAWall) {
    // A ledge ending at x 500 on the right; a wall standing at 300 on the left.
    Rat& rat = loadRat("2 400 40 7 0 0 1600 -1", floorAt(0, 500, 40) + wallAt(300, 340, 200, 0));
    ASSERT_TRUE(runUntil(
        rat, [&] { return rat.getState() != CS::RunRight; }, 100));
    EXPECT_EQ(CS::StandRight, rat.getState());
    EXPECT_LE(rat.getX(), 500.0);
    EXPECT_GT(rat.getX() + step, 500.0);

    rat.setState(CS::RunLeft);
    rat.faceLeft();
    ASSERT_TRUE(runUntil(
        rat, [&] { return rat.getState() != CS::RunLeft; }, 100));
    EXPECT_EQ(CS::StandLeft, rat.getState());
    EXPECT_GE(rat.getLeft(), 340.0);
}

TEST_F(RatTest, GassedWhileWalkingRightSqueaksOnceAndSleepsInTheSameUpdate) {
    Rat& rat = loadRat("2 400 40 7 0 0 1600 -1");
    rat.update(frameMs, frameDt);
    const double x = rat.getX();
    rat.setGassed();
    ASSERT_EQ(CS::GassedRight, rat.getState());
    rat.update(frameMs, frameDt);
    EXPECT_EQ(CS::AsleepRight, rat.getState());
    EXPECT_TRUE(shows(rat, CS::GassedRight));
    EXPECT_EQ(1, plays("rat.ogg"));
    EXPECT_EQ(0, rat.getHitPoints());
    EXPECT_EQ(DrawDepth::asleep, rat.getZ());
    EXPECT_DOUBLE_EQ(39.0, rat.getY());
    EXPECT_EQ(x, rat.getX());

    // Asleep for good: the right sleep picture, no more squeaks, and the
    // first Z once 1000 ms of sleep have been counted, 5 px right of the
    // right edge and 10 px above the feet.
    run(rat, 33);
    EXPECT_TRUE(shows(rat, CS::AsleepRight));
    EXPECT_TRUE(rat.getSleepZs().empty());
    rat.update(frameMs, frameDt);
    ASSERT_EQ(1u, rat.getSleepZs().size());
    const ShpCoord* z = rat.getSleepZs().at(0).getPosition();
    EXPECT_DOUBLE_EQ(rat.getRight() + 5.0, z->x());
    EXPECT_DOUBLE_EQ(rat.getY() + 10.0, z->y());
    EXPECT_EQ(DrawDepth::sleepPictures, z->z());
    EXPECT_EQ(1, plays("rat.ogg"));
    EXPECT_EQ(CS::AsleepRight, rat.getState());
}

TEST_F(RatTest, DazedFacingLeftSleepsFacingLeftWithZsAtItsLeftEdge) {
    Rat& rat = loadRat("2 400 40 1 1 200 600 -1");
    rat.setDazed();
    rat.update(frameMs, frameDt);
    EXPECT_EQ(CS::AsleepLeft, rat.getState());
    EXPECT_TRUE(shows(rat, CS::GassedLeft));
    EXPECT_EQ(1, plays("rat.ogg"));
    // A Z every 1020 ms of sleep (34 frames of 30 ms).
    rat.update(1020, 1.02);
    EXPECT_TRUE(shows(rat, CS::AsleepLeft));
    ASSERT_EQ(1u, rat.getSleepZs().size());
    EXPECT_DOUBLE_EQ(rat.getLeft() - 5.0, rat.getSleepZs().at(0).getPosition()->x());
}

TEST_F(RatTest, ZsRiseFadeAndGoWhileANewOneComesEverySecond) {
    Rat& rat = loadRat("2 400 40 1 1 200 600 -1");
    rat.setGassed();
    rat.update(frameMs, frameDt);
    ASSERT_EQ(CS::AsleepLeft, rat.getState());
    const double firstY = rat.getY() + 10.0;
    // 3019 ms of sleep in 1 ms updates: Zs at 1020 and 2040 ms (a Z every
    // 34 frames of 30 ms), the first 1999 ms old.
    run(rat, 3019, 1);
    ASSERT_EQ(2u, rat.getSleepZs().size());
    const GphRect& first = rat.getSleepZs().at(0);
    EXPECT_NEAR(firstY + 70.0, first.getPosition()->y(), 0.1);
    EXPECT_NEAR(0.3, first.getAlpha(), 0.001);

    // Zero time: nothing fades, rises or is made.
    const double y = first.getPosition()->y();
    const float alpha = first.getAlpha();
    rat.update(0, 0.0);
    ASSERT_EQ(2u, rat.getSleepZs().size());
    EXPECT_EQ(y, rat.getSleepZs().at(0).getPosition()->y());
    EXPECT_EQ(alpha, rat.getSleepZs().at(0).getAlpha());

    // A long sleep keeps no more Zs than live at once.
    for (int i = 0; i < 600; ++i) {
        rat.update(frameMs, frameDt);
        ASSERT_LE(rat.getSleepZs().size(), 3u);
    }
    EXPECT_GE(rat.getSleepZs().size(), 2u);
}

TEST_F(RatTest, WithoutItsSoundItFallsAsleepSilently) {
    world->sounds().failLoad("rat.ogg");
    Rat& rat = loadRat("2 400 40 2 0 200 600 -1");
    rat.setGassed();
    rat.update(frameMs, frameDt);
    EXPECT_EQ(CS::AsleepRight, rat.getState());
    EXPECT_EQ(0, plays("rat.ogg"));
}

TEST_F(RatTest, ZeroTimeRightAfterConstructionChangesNothing) {
    Rat& rat = loadRat("2 400 40 7 0 200 600 -1");
    rat.update(0, 0.0);
    EXPECT_EQ(400.0, rat.getX());
    EXPECT_EQ(40.0, rat.getY());
    EXPECT_EQ(0, rat.getIdleTimer());
    EXPECT_EQ(CS::RunRight, rat.getState());
    EXPECT_EQ(0u, rat.findAnimation(CS::RunRight)->getCurrentFrame());
}

TEST_F(RatTest, ARecordStateItHasNoStepForLeavesItBe) {
    Rat& rat = loadRat("2 400 40 14 0 200 600 -1");
    run(rat, 100);
    EXPECT_EQ(CS::AttackLeft, rat.getState());
    EXPECT_EQ(400.0, rat.getX());
    EXPECT_EQ(nullptr, rat.getTexture());
    rat.draw();
    rat.drawExtras();
}
