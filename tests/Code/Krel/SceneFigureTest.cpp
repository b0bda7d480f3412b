// The figures of the story: the agent who hands over a hint, the first
// scientist who walks off once he has been seen, and the second scientist
// whose chair takes off with the sprites attached to it shown.

#include <gtest/gtest.h>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Agent.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Ego1.h"
#include "Code/Krel/Ego2.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

namespace {

// In px/s. Multiplied by stepDt() it gives the length of one step, 6.3 px at 30 ms, which is the
// tolerance where he stops at his limit.
constexpr double walkSpeed = 210.0;

}  // namespace

using SceneFigureTimeline = EnemyTimeline;

// Runs the timeline tests below once with 17 and once with 30 ms steps. Their bounds are therefore
// written with stepMs() and stepDt() and not as fixed step counts.
INSTANTIATE_TEST_SUITE_P(Steps, SceneFigureTimeline, ::testing::Values(17, 30));

TEST_F(EnemyWorld, AnAgentStandsStillAndKeepsItsHintWords) {
    load(floorAt(0, 1600, 40) + characterRecord("3 400 40 2 0 above.pcx below.pcx goal.pcx -1"));
    Agent& agent = character<Agent>();
    EXPECT_EQ("above.pcx", agent.getText1());
    EXPECT_EQ("below.pcx", agent.getText2());
    EXPECT_EQ("goal.pcx", agent.getText3());
    EXPECT_FALSE(agent.isHintGiven());
    EXPECT_TRUE(shows(agent, CS::StandRight));
    // The player stands on the very spot of the agent, and still 100 updates neither move him,
    // change his state nor leave another animation frame showing.
    putPlayer(400, 40, false);
    run(agent, 100);
    EXPECT_EQ(400.0, agent.getX());
    EXPECT_EQ(CS::StandRight, agent.getState());
    EXPECT_EQ(0u, agent.getTexture()->getCurrentFrame());
    agent.setHintGiven(true);
    EXPECT_TRUE(agent.isHintGiven());
}

TEST_F(EnemyWorld, WalkingIntoAnAgentShowsItsHintOnceThroughTheMapsFrame) {
    load(floorAt(0, 1600, 40) + characterRecord("3 400 40 1 1 above.pcx below.pcx goal.pcx -1"));
    Agent& agent = character<Agent>();
    putPlayer(400, 40, false);
    // A single step of the whole world is enough: the contact opens the hint and marks it as
    // given.
    world->step();
    EXPECT_TRUE(map().isShowingHint());
    EXPECT_TRUE(agent.isHintGiven());
    // back() on an empty list is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(world->events().empty());
    EXPECT_EQ("goal.pcx", world->events().back().text);
}

TEST_P(SceneFigureTimeline, Ego1TurnsHisBackOnceSeenLongEnoughAndWalksOffToHisLimit) {
    // The wall at 600 to 640 stands between his start at 400 and his right limit at 900.
    load(floorAt(0, 1600, 40) + wallAt(600, 640, 400, 0) + characterRecord("19 400 40 1 1 100 900 -1"));
    Ego1& ego = character<Ego1>();
    // Never on screen: he waits for ever.
    placeCamera(5000, 5000);
    steps(ego, 200);
    EXPECT_EQ(CS::StandLeft, ego.getState());
    EXPECT_EQ(0, ego.getSeenTimer());

    // Two spans on screen of 300 ms: he turns during the second.
    placeCamera(400, 300);
    // Integer division: 17 steps of 17 ms make 289 ms, 10 steps of 30 ms make 300 ms. Both stay
    // under the 500 ms he has to be seen.
    steps(ego, 300 / stepMs());
    EXPECT_EQ(300 / stepMs() * stepMs(), ego.getSeenTimer());
    placeCamera(5000, 5000);
    steps(ego, 50);
    // Time off screen neither adds to the timer nor resets it.
    EXPECT_EQ(300 / stepMs() * stepMs(), ego.getSeenTimer());
    placeCamera(400, 300);
    const int second = stepsUntil(
        ego, [&] { return ego.getState() != CS::StandLeft; }, 100);
    // Both spans together must exceed 500 ms. With 17 ms steps 289 ms are already counted, so the
    // second span has to be longer than 211 ms.
    EXPECT_GT(second * stepMs(), 500 - 300 / stepMs() * stepMs());
    EXPECT_LE(second * stepMs(), 300);
    EXPECT_EQ(CS::RunRight, ego.getState());
    EXPECT_TRUE(ego.isFacingRight());
    EXPECT_EQ(0, ego.getSeenTimer());
    // The update in which he turns does not move him yet.
    EXPECT_EQ(400.0, ego.getX());

    // Off to the right at 210 px/s, through the wall, gone at his limit.
    ASSERT_GT(stepsUntil(
                  ego, [&] { return ego.getState() != CS::RunRight; }, 1000),
              0);
    EXPECT_EQ(CS::AsleepRight, ego.getState());
    // His right edge stops short of 900, but one more step would have reached it.
    EXPECT_LT(ego.getRight(), 900.0);
    EXPECT_GE(ego.getRight() + walkSpeed * stepDt(), 900.0);
    // Being past 640 proves that the wall did not hold him.
    EXPECT_GT(ego.getX(), 640.0);
    // The picture is dropped only by the update after he has fallen asleep.
    steps(ego, 1);
    EXPECT_EQ(nullptr, ego.getTexture());
    const double x = ego.getX();
    steps(ego, 100);
    EXPECT_EQ(CS::AsleepRight, ego.getState());
    EXPECT_EQ(x, ego.getX());
    ego.draw();
}

TEST_P(SceneFigureTimeline, Ego2sChairTakesOffWithItsSpritesShownAndIsGoneAboveTheMapForGood) {
    // A turret with id 7 is attached to the chair.
    load(floorAt(0, 1600, 40) + characterRecord("11 300 300 14 1 0 7 -1") +
         characterRecord("20 400 40 2 0 above.pcx below.pcx goal.pcx 1 7 -1"));
    // Characters are indexed in the order of their records: the turret is 0 and the chair is 1.
    Character& turret = character<Character>(0);
    Ego2& chair = character<Ego2>(1);
    // The end of the chair's record, "1 7", is one attached sprite with the id 7; the index below
    // needs that entry to exist.
    ASSERT_EQ(1u, chair.getAttachedSprites().size());
    EXPECT_EQ(&turret, chair.getAttachedSprites()[0]);

    // Not launched: the attached sprites are hidden.
    steps(chair, 1);
    // The turret was loaded as a character of its own; it is the chair's update that hides it.
    EXPECT_FALSE(turret.isVisible());
    EXPECT_EQ(40.0, chair.getY());

    chair.setLaunched(true);
    steps(chair, 1);
    EXPECT_EQ(CS::FlyLeft, chair.getState());
    EXPECT_TRUE(shows(chair, CS::FlyLeft));
    EXPECT_TRUE(turret.isVisible());
    // It sinks first, then rises ever faster up to 840 px/s.
    EXPECT_LT(chair.getY(), 40.0);
    ASSERT_GT(stepsUntil(
                  chair, [&] { return chair.getY() > 40.0; }, 1000),
              0);
    ASSERT_GT(stepsUntil(
                  chair, [&] { return chair.getRiseSpeed() >= 840.0; }, 1000),
              0);
    // The speed may overshoot 840 by less than one step's gain at 900 px/s per second, which is 27
    // px/s at 30 ms.
    EXPECT_LT(chair.getRiseSpeed(), 840.0 + 900.0 * stepDt());

    // Above 2400 it is gone: asleep, one pixel lower, and it stays so.
    ASSERT_GT(stepsUntil(
                  chair, [&] { return chair.isAsleep(); }, 1000),
              0);
    EXPECT_EQ(CS::AsleepRight, chair.getState());
    const double y = chair.getY();
    // The chair has to be above 2400 to vanish and is then set one pixel lower, so its y can lie
    // just under 2400 but not under 2399.
    EXPECT_GT(y, 2399.0);
    steps(chair, 100);
    EXPECT_EQ(CS::AsleepRight, chair.getState());
    EXPECT_EQ(y, chair.getY());
    EXPECT_EQ(nullptr, chair.getTexture());
    // The attached sprite stays shown even though the chair itself has no picture any more.
    EXPECT_TRUE(turret.isVisible());
    chair.draw();
}

TEST_F(EnemyWorld, WalkingIntoTheSecondScientistLaunchesHisChair) {
    // The 0 before the closing -1 means that no sprite is attached, so the launch must work with
    // an empty list.
    load(floorAt(0, 1600, 40) + characterRecord("20 400 40 2 0 above.pcx below.pcx goal.pcx 0 -1"));
    Ego2& chair = character<Ego2>();
    EXPECT_TRUE(chair.getAttachedSprites().empty());
    putPlayer(400, 40, false);
    world->step();
    EXPECT_TRUE(map().isShowingHint());
    EXPECT_TRUE(chair.isLaunched());
    // The hint opened by the contact is dismissed before the world goes on; within three steps the
    // launched chair is flying.
    map().dismissHint('x');
    world->steps(3);
    EXPECT_EQ(CS::FlyLeft, chair.getState());
}

TEST_F(EnemyWorld, ScientistsAcceptZeroTime) {
    load(floorAt(0, 1600, 40) + characterRecord("19 400 40 7 0 100 900 -1") +
         characterRecord("20 600 40 22 0 a b c 0 -1"));
    Ego1& walker = character<Ego1>(0);
    Ego2& chair = character<Ego2>(1);
    // A step of no length must leave both places unchanged.
    walker.update(0, 0.0);
    chair.update(0, 0.0);
    EXPECT_EQ(400.0, walker.getX());
    EXPECT_EQ(40.0, chair.getY());
    // The chair starts with a downward speed, which is why a launched chair sinks before it rises.
    EXPECT_EQ(-105.0, chair.getRiseSpeed());
}
