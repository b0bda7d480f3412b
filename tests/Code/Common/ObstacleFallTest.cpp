// Obstacles in the map frame: they fall when nothing holds them, at most at
// the fastest fall speed, land on any floor but their own, move on by their
// last push in the first frame of a fall, keep their barriers on whole
// pixels and daze at most one awake creature they come down on.

#include <cmath>
#include <string>

#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Obstacle.h"
#include "tests/Code/Common/FrameFixture.h"

namespace {

// 1800 px/s² over 30 ms.
constexpr double gravityStep = 54.0;
constexpr double dt = 0.03;

class ObstacleFall : public FrameTest {
protected:
    void SetUp() override { useDummyFor(CharacterType::Wolf); }

    void loadMap(const std::string& body) {
        load(levelText(100, 40, mapBlock(1, 1600, 1200, floorRecord(0, 1600, 40, 0) + body)));
    }
    Obstacle& block(std::size_t index = 0) const { return *map().getObstacles().at(index); }
};

bool isWhole(double value) {
    return value == std::trunc(value);
}

}  // namespace

TEST_F(ObstacleFall, FallsFasterEachFrameUpToTheFastestFallAndLands) {
    loadMap(obstacleRecord(600, 600, 60, 60));
    Obstacle& o = block();
    double y = o.getY();
    // Each frame adds one gravity step until the speed passes -840; the
    // step that passes it is kept, a little beyond.
    for (int frame = 1; frame <= 20; ++frame) {
        world.step();
        const double expected = -gravityStep * std::min(frame, 16);
        ASSERT_DOUBLE_EQ(expected, o.getFallSpeed()) << frame;
        y += expected * dt;
        ASSERT_NEAR(y, o.getY(), 1e-9) << frame;
        for (const Barrier* barrier : {o.getFloorBarrier(), o.getWallBarrier()}) {
            EXPECT_TRUE(isWhole(barrier->top())) << frame;
            EXPECT_TRUE(isWhole(barrier->bottom())) << frame;
        }
        // Whole pixels, and within a pixel of the block's own top.
        EXPECT_LE(o.getWallBarrier()->top(), o.getTop()) << frame;
        EXPECT_GT(o.getWallBarrier()->top(), o.getTop() - 1.0) << frame;
    }
    EXPECT_EQ(-864.0, o.getFallSpeed());
    EXPECT_EQ(1, world.plays("fall_block.ogg"));
    EXPECT_EQ(0, world.plays("crash_block.ogg"));

    ASSERT_TRUE(world.stepUntil([&] { return o.getFallSpeed() == 0.0; }, 100));
    // Resting with its bottom 10 px below the surface, once with a crash.
    EXPECT_DOUBLE_EQ(60.0, o.getY());
    EXPECT_EQ(1, world.plays("crash_block.ogg"));
    world.steps(10);
    EXPECT_DOUBLE_EQ(60.0, o.getY());
    EXPECT_EQ(1, world.plays("crash_block.ogg"));
    EXPECT_EQ(1, world.plays("fall_block.ogg"));
    // Its own floor rides on top, its wall on its box, on whole pixels.
    EXPECT_EQ(90.0, o.getFloorBarrier()->top());
    EXPECT_EQ(64.0, o.getFloorBarrier()->bottom());
    EXPECT_EQ(90.0, o.getWallBarrier()->top());
    EXPECT_EQ(30.0, o.getWallBarrier()->bottom());
}

TEST_F(ObstacleFall, LandsOnAnotherObstacleButNeverOnItsOwnFloor) {
    // A block only 30 high has its foot inside its own floor's box: were its
    // own floor a candidate it would hang in the air.
    loadMap(obstacleRecord(600, 60, 60, 60) + obstacleRecord(600, 400, 60, 30));
    Obstacle& lower = block(0);
    Obstacle& upper = block(1);
    world.step();
    EXPECT_EQ(0.0, lower.getFallSpeed());
    EXPECT_LT(upper.getFallSpeed(), 0.0);
    ASSERT_TRUE(world.stepUntil([&] { return upper.getFallSpeed() == 0.0; }, 100));
    // The lower block's floor is at 90; the upper rests 10 px into it.
    EXPECT_DOUBLE_EQ(95.0, upper.getY());
    EXPECT_DOUBLE_EQ(60.0, lower.getY());
    EXPECT_EQ(1, world.plays("crash_block.ogg"));
}

TEST_F(ObstacleFall, PushedOffALedgeMovesOnByItsLastPushThenFallsStraight) {
    // A ledge 300 px up ends at x 640; the block rests on it at x 620.
    load(levelText(100, 40,
                   mapBlock(1, 1600, 1200,
                            floorRecord(0, 640, 300, 260) + floorRecord(0, 1600, 40, 0) +
                                obstacleRecord(500, 320, 60, 60) + obstacleRecord(620, 320, 60, 60))));
    Obstacle& held = block(0);
    Obstacle& pushed = block(1);
    // A push of this frame, as the player step records it.
    const auto push = [](Obstacle& o, double dx) {
        o.move(dx, 0.0, 0.0);
        o.getFloorBarrier()->move(dx, 0.0);
        o.getWallBarrier()->move(dx, 0.0);
    };
    push(held, 10.0);
    push(pushed, 30.0);
    world.step();
    // Still on the ledge: the push is not repeated.
    EXPECT_EQ(510.0, held.getX());
    EXPECT_EQ(0.0, held.getFallSpeed());
    // Over the edge: the first frame of the fall carries the push once more.
    EXPECT_EQ(680.0, pushed.getX());
    EXPECT_EQ(-gravityStep, pushed.getFallSpeed());
    EXPECT_EQ(680.0 - 30.0, pushed.getFloorBarrier()->left());
    EXPECT_EQ(0.0, pushed.getFloorBarrier()->lastMoveX());
    world.steps(5);
    EXPECT_EQ(680.0, pushed.getX());
    EXPECT_EQ(650.0, pushed.getWallBarrier()->left());
    EXPECT_EQ(510.0, held.getX());
}

TEST_F(ObstacleFall, LandingDazesTheFirstAwakeCreatureUnderIt) {
    // Three creatures 10 high under the block; the first is asleep.
    loadMap(characterRecord(CharacterType::Wolf, 600, 40, CharacterState::AsleepRight) +
            characterRecord(CharacterType::Wolf, 605, 40) + characterRecord(CharacterType::Wolf, 610, 40) +
            obstacleRecord(600, 85, 60, 60));
    Obstacle& o = block();
    // Falling fast, its bottom at 55, just above the creatures' heads (50).
    o.setFallSpeed(-840.0);
    world.step();
    EXPECT_EQ(-840.0, o.getFallSpeed());
    EXPECT_EQ(CharacterState::StandRight, dummy(1).getState());
    world.step();
    EXPECT_EQ(0.0, o.getFallSpeed());
    EXPECT_DOUBLE_EQ(60.0, o.getY());
    EXPECT_EQ(CharacterState::AsleepRight, dummy(0).getState());
    EXPECT_EQ(CharacterState::DazedRight, dummy(1).getState());
    EXPECT_EQ(CharacterState::StandRight, dummy(2).getState());
    EXPECT_EQ(1, world.plays("crash_block.ogg"));
    // Settling at rest dazes nobody more.
    world.steps(5);
    EXPECT_EQ(CharacterState::StandRight, dummy(2).getState());
    EXPECT_EQ(1, world.plays("crash_block.ogg"));
}

TEST_F(ObstacleFall, StrikingACreatureInTheAirDazesItAndFallsOnFromRest) {
    loadMap(characterRecord(CharacterType::Wolf, 600, 40) + characterRecord(CharacterType::Wolf, 610, 40) +
            obstacleRecord(600, 75, 60, 60));
    Obstacle& o = block();
    o.setFallSpeed(-300.0);
    world.step();
    EXPECT_EQ(CharacterState::DazedRight, dummy(0).getState());
    EXPECT_EQ(CharacterState::StandRight, dummy(1).getState());
    EXPECT_DOUBLE_EQ(-gravityStep, o.getFallSpeed());
    EXPECT_DOUBLE_EQ(75.0 - gravityStep * dt, o.getY());
    // The next frame the second creature is struck the same way.
    world.step();
    EXPECT_EQ(CharacterState::DazedRight, dummy(1).getState());
    EXPECT_DOUBLE_EQ(-gravityStep, o.getFallSpeed());
    // Then it passes through them and lands.
    ASSERT_TRUE(world.stepUntil([&] { return o.getFallSpeed() == 0.0; }, 50));
    EXPECT_DOUBLE_EQ(60.0, o.getY());
    EXPECT_EQ(0, world.plays("fall_block.ogg"));
    EXPECT_EQ(1, world.plays("crash_block.ogg"));
}
