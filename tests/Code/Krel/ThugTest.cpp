// The thug awake: the alert and its reaction picture, the charge past the
// player, the turn back and the pass point, the idle turns and walks drawn
// from the random source, the comrade alarm, and the runs that end at a
// wall, over an edge or against the map's border.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Base/App/Random.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Thug.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

namespace {

constexpr double runSpeed = 170.0;
constexpr double walkSpeed = 85.0;

// A saved thug block: its fields, then its character block.
std::string thugBlock(double turnBackX, double passX, int idleTimer, bool soundPlayed, int state,
                      bool facingLeft, double x, double y) {
    std::ostringstream out;
    out << turnBackX << ' ' << passX << ' ' << idleTimer << ' ' << (soundPlayed ? 1 : 0) << ' '
        << characterBlock(1, 2, state, facingLeft, x, y, -41, 120, 120) << "</THUG>";
    return out.str();
}

}  // namespace

using ThugTimeline = EnemyTimeline;

INSTANTIATE_TEST_SUITE_P(Steps, ThugTimeline, ::testing::Values(17, 30));

TEST_P(ThugTimeline, AlertsChargesPastThePlayerTurnsBackAndStopsAtThePassPoint) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(600, 40, false);
    const int ms = stepMs();
    const double step = runSpeed * stepDt();

    // The alert: the reaction picture once, in the first update that finds
    // 150 ms; the charge in the update in which it reaches 1050 ms (the 35th
    // frame of 30 ms, the time the levels were timed at).
    int updates = 0;
    int reactionAt = -1;
    int remaining = 0;
    while (thug.getState() == CS::StandLeft && updates < 500) {
        thug.update(ms, stepDt());
        ++updates;
        if (std::unique_ptr<Reaction> reaction = thug.createReaction()) {
            EXPECT_EQ(-1, reactionAt) << "a second reaction in one alert";
            reactionAt = updates;
            remaining = reaction->getRemainingMs();
            EXPECT_EQ(&thug, reaction->getOwner());
        }
    }
    const int firstReaction = (150 + ms - 1) / ms;
    EXPECT_EQ(firstReaction, reactionAt);
    EXPECT_EQ(1000 - firstReaction * ms, remaining);
    EXPECT_EQ((1050 + ms - 1) / ms, updates);
    ASSERT_EQ(CS::RunLeft, thug.getState());
    EXPECT_TRUE(thug.isFacingLeft());
    EXPECT_TRUE(shows(thug, CS::RunLeft));
    EXPECT_EQ(800.0, thug.getX());
    EXPECT_EQ(0, thug.getAlert().elapsed());
    EXPECT_FALSE(thug.getAlert().isReactionShown());

    // Past the player: the pass point where it passed him, the turn-back
    // point 200 px on.
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getPassX() != -1.0; }, 500),
              0);
    EXPECT_LE(thug.getPassX(), 600.0);
    EXPECT_GT(thug.getPassX() + step, 600.0);
    EXPECT_DOUBLE_EQ(thug.getPassX() - 200.0, thug.getTurnBackX());
    const double passX = thug.getPassX();
    const double turnBackX = thug.getTurnBackX();

    // The player goes up out of its reach, far to the right.
    putPlayer(1300, 400, true);
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getState() != CS::RunLeft; }, 500),
              0);
    EXPECT_EQ(CS::RunRight, thug.getState());
    EXPECT_TRUE(thug.isFacingRight());
    EXPECT_EQ(-1.0, thug.getTurnBackX());
    EXPECT_LE(thug.getLeft(), turnBackX);
    EXPECT_GT(thug.getLeft() + step, turnBackX);

    // Back at the pass point without the player close in height: it stands
    // facing the way it ran.
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getState() != CS::RunRight; }, 500),
              0);
    EXPECT_EQ(CS::StandRight, thug.getState());
    EXPECT_TRUE(shows(thug, CS::StandRight));
    EXPECT_GE(thug.getX(), passX - 1e-9);
    EXPECT_LT(thug.getX() - step, passX);
    EXPECT_EQ(-1.0, thug.getPassX());
    EXPECT_DOUBLE_EQ(40.0, thug.getY());
}

TEST_P(ThugTimeline, ChargesOnAtThePassPointWhileThePlayerIsAheadAndCloseInHeight) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 6 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(600, 40, false);
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getPassX() != -1.0; }, 500),
              0);
    const double firstPass = thug.getPassX();
    // The player runs far ahead on its level: back at the pass point it
    // charges on and passes him again there.
    putPlayer(1200, 40, false);
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getState() == CS::RunRight; }, 500),
              0);
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getX() > firstPass + 1.0; }, 500),
              0);
    EXPECT_EQ(CS::RunRight, thug.getState());
    EXPECT_EQ(-1.0, thug.getPassX());
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getPassX() != -1.0; }, 500),
              0);
    EXPECT_GE(thug.getPassX(), 1200.0);
    EXPECT_DOUBLE_EQ(thug.getPassX() + 200.0, thug.getTurnBackX());
}

TEST_P(ThugTimeline, ASlamIntoAWallWhileOverrunningEndsAsleep40PxBack) {
    // It overruns the pass point (1050) to the right toward its turn-back
    // point (1400); a wall stands at 1300.
    load(floorAt(0, 1600, 40) + wallAt(1300, 1340, 300, 0) + characterRecord("1 1100 40 7 0 0 1600 -1"));
    Thug& thug = character<Thug>();
    putPlayer(400, 40, false);
    ASSERT_EQ(0, readBlock(thug, thugBlock(1400, 1050, 0, false, CS::RunRight, false, 1100, 40)))
        << log.text();
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getState() != CS::RunRight; }, 500),
              0);
    ASSERT_EQ(CS::WallSlamRight, thug.getState());
    // It is thrown onto the wall's face.
    EXPECT_DOUBLE_EQ(1300.0, thug.getX());
    EXPECT_EQ(-1.0, thug.getTurnBackX());
    EXPECT_EQ(1050.0, thug.getPassX());
    EXPECT_TRUE(thug.isIncapacitated());

    steps(thug, 1);
    EXPECT_EQ(1, plays("crash2.ogg"));
    EXPECT_TRUE(thug.isStateSoundPlayed());
    // Asleep once the slam picture shows its last frame, 1000 ms on.
    const int updates = stepsUntil(
        thug, [&] { return thug.isAsleep(); }, 500);
    EXPECT_EQ((1000 + stepMs() - 1) / stepMs() - 1, updates);
    EXPECT_EQ(CS::AsleepRight, thug.getState());
    EXPECT_DOUBLE_EQ(1260.0, thug.getX());
    EXPECT_DOUBLE_EQ(39.0, thug.getY());
    EXPECT_EQ(0, thug.getHitPoints());
    EXPECT_EQ(1, plays("crash2.ogg"));
}

TEST_P(ThugTimeline, OverAnEdgeItRunsOnIntoTheAirHangsAndFallsToTheFloorBelow) {
    // A ledge at y 300 ending at x 1000 above the ground at y 40.
    load(floorAt(0, 1000, 300) + floorAt(0, 1600, 40) + characterRecord("1 900 300 7 0 0 1600 -1"));
    Thug& thug = character<Thug>();
    putPlayer(400, 40, false);
    ASSERT_EQ(0, readBlock(thug, thugBlock(1200, 850, 0, false, CS::RunRight, false, 900, 300)));
    const double step = runSpeed * stepDt();
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getDropX() != -1.0; }, 500),
              0);
    // It ran off: the drop point 120 px beyond where the edge was met.
    const double dropX = thug.getDropX();
    EXPECT_DOUBLE_EQ(thug.getX() - step + 120.0, dropX);
    EXPECT_GT(thug.getRight(), 1000.0);

    // On in the air, without falling, up to the drop point.
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.getState() != CS::RunRight; }, 500),
              0);
    ASSERT_EQ(CS::FallRight, thug.getState());
    EXPECT_GE(thug.getX(), dropX - step);
    EXPECT_DOUBLE_EQ(300.0, thug.getY());
    EXPECT_EQ(-1.0, thug.getDropX());

    // It hangs there for two pictures (2000 ms), then "fall.ogg" opens the
    // drop and the next updates fall.
    const int hang = stepsUntil(
        thug, [&] { return thug.isStateSoundPlayed(); }, 500);
    EXPECT_EQ((2000 + stepMs() - 1) / stepMs(), hang);
    EXPECT_DOUBLE_EQ(300.0, thug.getY());
    EXPECT_EQ(1, plays("fall.ogg"));
    ASSERT_GT(stepsUntil(
                  thug, [&] { return thug.isAsleep(); }, 500),
              0);
    EXPECT_EQ(CS::AsleepRight, thug.getState());
    // On the ground where the landing frame began, one pixel lower; the
    // fall sound stopped, the crash played.
    EXPECT_LE(thug.getY(), 39.0);
    EXPECT_GT(thug.getY(), 39.0 - 840.0 * stepDt() - 1.0);
    EXPECT_EQ(1, plays("crash2.ogg"));
    EXPECT_GE(world->sounds().count("halt"), 1);
}

TEST_F(EnemyWorld, AChargeRefusedByTheMapsBorderInTheAirStartsTheFall) {
    // The floor ends at 1500, the map at 1600: after the edge the border
    // refuses the run before the drop point (x 1560) is reached.
    load(floorAt(0, 1500, 40) + characterRecord("1 1400 40 7 0 0 2000 -1"), 1600);
    Thug& thug = character<Thug>();
    putPlayer(400, 40, false);
    ASSERT_EQ(0, readBlock(thug, thugBlock(1600, 1300, 0, false, CS::RunRight, false, 1400, 40)));
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.getState() != CS::RunRight; }, 300));
    EXPECT_EQ(CS::FallRight, thug.getState());
    EXPECT_LT(thug.getRight(), 1600.0);
    EXPECT_LT(thug.getX(), 1560.0);
    // Nothing below: lost below the map it is gone for good.
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.isAsleep(); }, 1000));
    EXPECT_EQ(CS::AsleepRight, thug.getState());
}

TEST_F(EnemyWorld, AChargeBlockedBeforeItPassedThePlayerStandsWithoutCrossingItsLimit) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 6 1 700 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(300, 40, false);
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.getState() != CS::RunLeft; }, 300));
    EXPECT_EQ(CS::StandLeft, thug.getState());
    EXPECT_GT(thug.getLeft(), 700.0);
    const double x = thug.getX();
    run(thug, 20);
    EXPECT_GT(thug.getLeft(), 700.0);
    EXPECT_LE(std::abs(thug.getX() - x), 0.0);
}

TEST_F(EnemyWorld, AChargeStoppedAtAnEdgeBeforeThePassStaysOnTheFloor) {
    load(floorAt(500, 1600, 40) + characterRecord("1 800 40 6 1 0 1600 -1"));
    Thug& thug = character<Thug>();
    putPlayer(100, 40, false);
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.getState() != CS::RunLeft; }, 300));
    EXPECT_EQ(CS::StandLeft, thug.getState());
    // The leading edge never left the floor.
    EXPECT_GE(thug.getLeft(), 500.0);
}

TEST_F(EnemyWorld, ADyingPlayerBehindAThugThatTurnsBackInTheSameUpdateLeavesItStandingItsNewWay) {
    load(floorAt(0, 1600, 40) + characterRecord("1 506 40 6 1 0 1600 -1"));
    Thug& thug = character<Thug>();
    putPlayer(700, 40, false);
    // Running left with the turn-back point just ahead.
    ASSERT_EQ(0, readBlock(thug, thugBlock(445, 650, 0, false, CS::RunLeft, true, 506, 40)));
    player().die();
    ASSERT_TRUE(player().isDying());
    thug.update(frameMs, frameDt);
    // It turned back (facing right) and then stopped for the dying player:
    // it stands facing right.
    EXPECT_EQ(CS::StandRight, thug.getState());
    EXPECT_TRUE(thug.isFacingRight());
    EXPECT_TRUE(shows(thug, CS::StandRight));
    EXPECT_EQ(-1.0, thug.getTurnBackX());
    EXPECT_EQ(-1.0, thug.getPassX());
}

TEST_F(EnemyWorld, APassNearTheMapsEdgeKeepsTheTurnBackPointInsideTheMap) {
    load(floorAt(0, 1600, 40) + characterRecord("1 300 40 6 1 -1000 3000 -1") +
             characterRecord("1 1300 40 7 0 -1000 3000 -1"),
         1600);
    Thug& left = character<Thug>(0);
    Thug& right = character<Thug>(1);
    putPlayer(160, 40, false);
    ASSERT_TRUE(runUntil(
        left, [&] { return left.getPassX() != -1.0; }, 300));
    EXPECT_EQ(0.0, left.getTurnBackX());
    putPlayer(1440, 40, false);
    ASSERT_TRUE(runUntil(
        right, [&] { return right.getPassX() != -1.0; }, 300));
    EXPECT_EQ(1600.0, right.getTurnBackX());
}

// ------------------------------------------------------------ no alert when blocked

TEST_F(EnemyWorld, AStandingThugRaisesNoAlertWhileItsFirstRunningStepIsRefused) {
    struct Case {
        const char* name;
        std::string terrain;
        std::string thug;
        bool alerts;
    };
    const Case cases[] = {
        {"a clear way", floorAt(0, 1600, 40), "1 800 40 1 1 100 1500 -1", true},
        {"a wall between it and the player", floorAt(0, 1600, 40) + wallAt(680, 700, 300, 0),
         "1 800 40 1 1 100 1500 -1", false},
        {"no floor ahead", floorAt(745, 1600, 40), "1 800 40 1 1 100 1500 -1", false},
        {"its limit", floorAt(0, 1600, 40), "1 800 40 1 1 737 1500 -1", false},
        {"another character near the floor's end",
         floorAt(700, 1600, 40) + characterRecord("2 720 40 1 1 700 760 -1"), "1 800 40 1 1 100 1500 -1",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.terrain + characterRecord(c.thug));
        Thug& thug = dynamic_cast<Thug&>(*map().getCharacters().back());
        putPlayer(600, 40, false);
        run(thug, 60);
        if (c.alerts) {
            EXPECT_EQ(CS::RunLeft, thug.getState());
        } else {
            EXPECT_EQ(CS::StandLeft, thug.getState());
            EXPECT_EQ(0, thug.getAlert().elapsed());
            EXPECT_EQ(nullptr, thug.createReaction());
            EXPECT_EQ(800.0, thug.getX());
        }
        world->unload();
    }
}

TEST_F(EnemyWorld, AnAlertOnceBegunRunsOnAfterThePlayerLeaves) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(600, 40, false);
    thug.update(frameMs, frameDt);
    ASSERT_EQ(frameMs, thug.getAlert().elapsed());
    putPlayer(600, 900, false);
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.getState() != CS::StandLeft; }, 100));
    EXPECT_EQ(CS::RunLeft, thug.getState());
}

// ------------------------------------------------------------ idle

TEST_F(EnemyWorld, IdleDrawsTurnItOrSendItWalkingForADrawnTime) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    // The player behind it, far away: nothing holds its attention.
    putPlayer(1500, 40, false);
    // 2499 ms of idling: no draw yet.
    Random::script({1});
    thug.update(2499, 2.499);
    EXPECT_EQ(2499, thug.getIdleTimer());
    thug.update(1, 0.001);
    EXPECT_EQ(CS::StandLeft, thug.getState());
    EXPECT_EQ(2500, thug.getIdleTimer());
    // At 2500 the draw: 1 turns it about.
    thug.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, thug.getState());
    EXPECT_TRUE(thug.isFacingRight());
    EXPECT_EQ(0, thug.getIdleTimer());

    // Facing right it sees the player now; behind it again, a draw of 2 sends
    // it walking for (7 % 20) x 1000 + 3000 ms; any other draw only counts.
    putPlayer(100, 40, false);
    thug.update(2500, 2.5);
    Random::script({49, 2, 7});
    thug.update(frameMs, frameDt);
    EXPECT_EQ(2500 + frameMs, thug.getIdleTimer());
    thug.update(frameMs, frameDt);
    EXPECT_EQ(CS::WalkRight, thug.getState());
    EXPECT_TRUE(thug.isFacingRight());
    EXPECT_EQ(0, thug.getIdleTimer());
    EXPECT_EQ(10000.0, thug.getWanderTime());
    EXPECT_EQ(800.0, thug.getX());
}

TEST_F(EnemyWorld, AThugThatStaysPutOnlyCountsOnADrawOfTwo) {
    load(floorAt(0, 1600, 40) + characterRecord("24 800 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    EXPECT_EQ(0, thug.getWanderMode());
    putPlayer(1500, 40, false);
    thug.update(2500, 2.5);
    Random::script({2, 2, 2});
    run(thug, 3);
    EXPECT_EQ(CS::StandLeft, thug.getState());
    EXPECT_EQ(2500 + 3 * frameMs, thug.getIdleTimer());
}

TEST_F(EnemyWorld, ADrawOfTwoWithTheWayBlockedLeavesTheIdleTimeAsItIs) {
    load(floorAt(745, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(1500, 40, false);
    thug.update(2500, 2.5);
    // No floor ahead: the way is not clear.
    Random::script({2});
    thug.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandLeft, thug.getState());
    EXPECT_EQ(2500, thug.getIdleTimer());
}

TEST_F(EnemyWorld, WhileThePlayerStandsInFrontBeyondSightItNeitherTurnsNorDraws) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(100, 40, false);
    thug.update(5000, 5.0);
    Random::script({1, 777});
    run(thug, 10);
    EXPECT_EQ(CS::StandLeft, thug.getState());
    EXPECT_EQ(0, thug.getIdleTimer());
    // Both scripted values are still there.
    EXPECT_EQ(1, Random::next());
    EXPECT_EQ(777, Random::next());
}

// ------------------------------------------------------------ walking

TEST_P(ThugTimeline, AWalkLastsItsDrawnTimeAndEndsStanding) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(1500, 40, false);
    thug.update(2500, 2.5);
    Random::script({2, 0});
    // The draw comes once 30 ms of idle time have gathered.
    const int toDraw = stepsUntil(
        thug, [&] { return thug.getState() != CS::StandLeft; }, 10);
    EXPECT_EQ((30 + stepMs() - 1) / stepMs(), toDraw);
    ASSERT_EQ(CS::WalkLeft, thug.getState());
    ASSERT_EQ(3000.0, thug.getWanderTime());
    const int updates = stepsUntil(
        thug, [&] { return thug.getState() != CS::WalkLeft; }, 1000);
    // It walks until the time walked has reached 3030 ms (whole frames of
    // 30 ms past 3000 ms), then stands in the next update.
    const int walking = (3030 + stepMs() - 1) / stepMs();
    EXPECT_EQ(walking + 1, updates);
    EXPECT_EQ(CS::StandLeft, thug.getState());
    EXPECT_NEAR(800.0 - walking * walkSpeed * stepDt(), thug.getX(), 1e-6);
}

TEST_F(EnemyWorld, AWalkStopsAtTheLimitAndAtTheEdgeWithoutPassingThem) {
    load(floorAt(600, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1") +
         characterRecord("1 900 40 2 0 100 1000 -1"));
    putPlayer(100, 900, false);
    Thug& toEdge = character<Thug>(0);
    Thug& toLimit2 = character<Thug>(1);
    Random::script({2, 19});
    toEdge.update(2500, 2.5);
    toEdge.update(frameMs, frameDt);
    ASSERT_EQ(CS::WalkLeft, toEdge.getState());
    ASSERT_TRUE(runUntil(
        toEdge, [&] { return toEdge.getState() != CS::WalkLeft; }, 2000));
    EXPECT_EQ(CS::StandLeft, toEdge.getState());
    EXPECT_GE(toEdge.getLeft(), 600.0 - 1e-9);

    Random::script({2, 19});
    toLimit2.update(2500, 2.5);
    toLimit2.update(frameMs, frameDt);
    ASSERT_EQ(CS::WalkRight, toLimit2.getState());
    ASSERT_TRUE(runUntil(
        toLimit2, [&] { return toLimit2.getState() != CS::WalkRight; }, 2000));
    EXPECT_EQ(CS::StandRight, toLimit2.getState());
    EXPECT_LT(toLimit2.getRight(), 1000.0);
}

TEST_F(EnemyWorld, AThugThatStartsOutWalkingTakesOneStepAndStops) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 3 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(1500, 40, false);
    thug.update(frameMs, frameDt);
    EXPECT_EQ(CS::WalkLeft, thug.getState());
    EXPECT_DOUBLE_EQ(800.0 - walkSpeed * frameDt, thug.getX());
    thug.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandLeft, thug.getState());
}

TEST_F(EnemyWorld, AStopStandsTheThugTheWayItWentWhateverItsFacing) {
    // Records whose facing disagrees with the way the state goes: the walk
    // and the run stop in the standing state of their own way, the facing
    // left as it was.
    struct Case {
        const char* name;
        std::string terrain;
        const char* record;
        int stopped;
    };
    const Case cases[] = {
        {"a walk that has run its time", floorAt(0, 1600, 40), "1 800 40 3 0 100 1500 -1", CS::StandLeft},
        {"a walk to the right", floorAt(0, 1600, 40), "1 800 40 4 1 100 1500 -1", CS::StandRight},
        {"a run refused before the pass", floorAt(700, 1600, 40), "1 800 40 6 0 100 1500 -1", CS::StandLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.terrain + characterRecord(c.record));
        Thug& thug = character<Thug>();
        const bool facingLeft = thug.isFacingLeft();
        putPlayer(100, 900, false);
        ASSERT_TRUE(runUntil(
            thug, [&] { return thug.getState() == CS::StandLeft || thug.getState() == CS::StandRight; },
            200));
        EXPECT_EQ(c.stopped, thug.getState());
        EXPECT_TRUE(shows(thug, c.stopped));
        EXPECT_EQ(facingLeft, thug.isFacingLeft());
        world->unload();
    }
}

TEST_F(EnemyWorld, AWalkingThugThatSeesThePlayerStandsToRaiseTheAlert) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 3 1 100 1500 -1"));
    Thug& thug = character<Thug>();
    putPlayer(600, 40, false);
    thug.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandLeft, thug.getState());
    EXPECT_EQ(0, thug.getIdleTimer());
    thug.update(frameMs, frameDt);
    EXPECT_EQ(frameMs, thug.getAlert().elapsed());
}

// ------------------------------------------------------------ comrades

TEST_F(EnemyWorld, ADownedComradeBehindItTurnsItAboutAfterMoreThan500Ms) {
    load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1") +
         characterRecord("1 950 40 1 1 100 1500 -1"));
    Thug& thug = character<Thug>(0);
    Thug& comrade = character<Thug>(1);
    putPlayer(1500, 900, false);
    comrade.setGassed();
    thug.update(frameMs, frameDt);
    EXPECT_EQ(frameMs, thug.getAlarm().elapsed());
    EXPECT_EQ(CS::StandLeft, thug.getState());
    // Counting up to 510 ms, then the turn in the next update.
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.getState() != CS::StandLeft; }, 100));
    EXPECT_EQ(CS::StandRight, thug.getState());
    EXPECT_TRUE(thug.isFacingRight());
    EXPECT_EQ(0, thug.getAlarm().elapsed());
}
