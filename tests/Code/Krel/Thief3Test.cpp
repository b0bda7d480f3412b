// The armed thief: hidden and shown, the standing watch and its probe, the
// burst, the chase past the player and back, the retreat to a random stop,
// the stops short of floor ends, limits and walls, three grenade hits to
// sleep, and what a saved game brings back. Each test steps his own update
// on a map read by the world harness.

#include <gtest/gtest.h>

#include <sstream>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Thief3.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

constexpr double step = 210.0 * 0.03;

}  // namespace

class Thief3Test : public CreatureWorld {
protected:
    // A floor along the map (unless terrain is given), the thief at
    // (x, 40) with `stateAndFacing`, running between 100 and 3100; the
    // player at (playerX, 40).
    Thief3& loadThief(double x, const std::string& stateAndFacing, double playerX,
                      const std::string& terrain = floorAt(0, 3200, 40), const std::string& after = "") {
        load(terrain +
                 characterRecord("23 " + std::to_string(static_cast<int>(x)) + " 40 " + stateAndFacing +
                                 " 100 3100 7 -1") +
                 after,
             3200);
        placePlayer(playerX, 40.0);
        return character<Thief3>();
    }
    // Reads a saved block into the thief: his points, idle timer and cough
    // flag, then state, facing, hit points and place.
    void restore(Thief3& thief, const std::string& own, int hitPoints, int state, bool left, double x) {
        std::ostringstream block;
        block << own << " <CHARACTER> " << hitPoints << " 2 2 " << state << ' ' << (left ? 1 : 0)
              << " <SPRITE> " << x << " 40 -41 100 100 1 </SPRITE> </CHARACTER> </THIEF3>";
        std::istringstream in(block.str());
        ASSERT_EQ(0, thief.read(in)) << log.text();
    }
    static bool shows(const Thief3& thief, int state) {
        return thief.getTexture() == thief.findAnimation(state);
    }
};

TEST_F(Thief3Test, HiddenHeWaitsFrozenAndFromHisFirstShowHeIsDangerousAndVulnerable) {
    Thief3& thief =
        loadThief(1500, "1 1", 1300, floorAt(0, 3200, 40), "<SWITCH> 2900 40 30 50 7 0 </SWITCH>\n");
    ASSERT_FALSE(thief.isVisible());
    const GphAnimatedTexture* picture = thief.getTexture();
    run(thief, 100);
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_EQ(0, thief.getAlertTimer());
    EXPECT_EQ(1500.0, thief.getX());
    EXPECT_TRUE(thief.isNotYetShown());
    EXPECT_FALSE(thief.harmsOnContact());
    EXPECT_TRUE(thief.isGasImmune());
    EXPECT_EQ(picture, thief.getTexture());

    thief.setVisible(true);
    thief.update(frameMs, frameDt);
    EXPECT_FALSE(thief.isNotYetShown());
    EXPECT_TRUE(thief.harmsOnContact());
    EXPECT_FALSE(thief.isGasImmune());
    EXPECT_EQ(100.0, thief.getTurnBackX());
    EXPECT_EQ(200.0, thief.getPassX());
    EXPECT_EQ(30, thief.getAlertTimer());

    // Hidden again he is frozen, still harmful and open to grenades.
    thief.setVisible(false);
    run(thief, 100);
    EXPECT_EQ(30, thief.getAlertTimer());
    EXPECT_TRUE(thief.harmsOnContact());
    EXPECT_FALSE(thief.isGasImmune());
}

TEST_F(Thief3Test, ShownStandingFacingRightTheFirstShowsPointsAreClearedAtOnce) {
    Thief3& thief = loadThief(1500, "2 0", 3000);
    thief.update(frameMs, frameDt);
    EXPECT_EQ(-1.0, thief.getTurnBackX());
    EXPECT_EQ(-1.0, thief.getPassX());
}

TEST_F(Thief3Test, AfterASecondOfAlertHeFiresTwoShotsAndChasesWhereHeShot) {
    Thief3& thief = loadThief(1500, "1 1", 1300);
    run(thief, 34);
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_EQ(1020, thief.getAlertTimer());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::AttackLeft, thief.getState());
    EXPECT_EQ(0, thief.getAlertTimer());
    // Shooting, he shows his standing picture.
    EXPECT_TRUE(shows(thief, CS::StandLeft));

    thief.update(frameMs, frameDt);
    EXPECT_TRUE(thief.takeFireFlag());
    EXPECT_EQ(1, plays("gun.ogg"));
    for (int i = 0; i < 4; ++i) {
        thief.update(frameMs, frameDt);
        ASSERT_FALSE(thief.takeFireFlag()) << i;
    }
    thief.update(frameMs, frameDt);
    EXPECT_TRUE(thief.takeFireFlag());
    EXPECT_EQ(2, plays("gun.ogg"));

    // Room to run: the chase starts, without a step in this update.
    thief.update(frameMs, frameDt);
    EXPECT_FALSE(thief.takeFireFlag());
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_TRUE(shows(thief, CS::RunLeft));
    EXPECT_EQ(0u, thief.getTexture()->getCurrentFrame());
    EXPECT_EQ(0, thief.getShotCount());
    EXPECT_EQ(310.0, thief.getSightRange());
    EXPECT_EQ(1500.0, thief.getX());
    thief.update(frameMs, frameDt);
    EXPECT_DOUBLE_EQ(1500.0 - step, thief.getX());
    EXPECT_DOUBLE_EQ(-step, thief.getRunDistance());
}

TEST_F(Thief3Test, AWallBetweenThemKeepsTheAlertFromStartingUnlessTheFloorEndsJustAhead) {
    Thief3& blocked = loadThief(1500, "1 1", 1300, floorAt(0, 3200, 40) + wallAt(1380, 1400, 400, 40));
    run(blocked, 100);
    EXPECT_EQ(0, blocked.getAlertTimer());
    EXPECT_EQ(CS::StandLeft, blocked.getState());

    world->unload();
    Thief3& onTheEdge = loadThief(
        1500, "1 1", 1300, floorAt(1455, 3200, 40) + floorAt(0, 1300, 40) + wallAt(1380, 1400, 400, 40));
    onTheEdge.update(frameMs, frameDt);
    EXPECT_EQ(30, onTheEdge.getAlertTimer());
}

TEST_F(Thief3Test, OnceBegunTheAlertRunsToItsEndAndABurstStillFiresAtADyingPlayer) {
    Thief3& thief = loadThief(1500, "1 1", 1300);
    thief.update(frameMs, frameDt);
    player().die();
    run(thief, 34);
    EXPECT_EQ(CS::AttackLeft, thief.getState());
    thief.update(frameMs, frameDt);
    EXPECT_TRUE(thief.takeFireFlag());
    run(thief, 5);
    EXPECT_TRUE(thief.takeFireFlag());
    // The burst over while the player dies: off to a random stop.
    Random::script({250});
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_EQ(450.0, thief.getPassX());
    EXPECT_EQ(-1.0, thief.getTurnBackX());
    EXPECT_EQ(-200.0, thief.getRunDistance());
}

TEST_F(Thief3Test, StandingFacingLeftWithNobodyInFrontHeTurnsOnlyAfterTheIdleTime) {
    Thief3& thief = loadThief(1500, "1 1", 2500);
    run(thief, 83);
    EXPECT_EQ(2490, thief.getIdleTimer());
    // Draws: 2 keeps the timer, 7 lets it grow, 1 turns him.
    Random::script({2, 7, 1});
    run(thief, 2);
    EXPECT_EQ(2520, thief.getIdleTimer());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(2550, thief.getIdleTimer());
    EXPECT_EQ(CS::StandLeft, thief.getState());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, thief.getState());
    EXPECT_TRUE(thief.isFacingRight());
    EXPECT_EQ(0, thief.getIdleTimer());
    // Facing right he never turns at random, and the player behind him
    // is not seen.
    run(thief, 300);
    EXPECT_EQ(CS::StandRight, thief.getState());
}

TEST_F(Thief3Test, APlayerInFrontAtAnyDistanceStopsTheIdleTurns) {
    Thief3& thief = loadThief(2500, "1 1", 300);
    run(thief, 200);
    EXPECT_EQ(0, thief.getIdleTimer());
    EXPECT_EQ(0, thief.getAlertTimer());
}

TEST_F(Thief3Test, PastThePlayerHeRunsOn200PxTurnsBackAndStandsAtThePassPoint) {
    Thief3& thief = loadThief(1000, "2 0", 1200);
    run(thief, 42);
    ASSERT_EQ(CS::RunRight, thief.getState());
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getTurnBackX() != -1.0; }, 100));
    const double passX = thief.getX();
    EXPECT_GE(passX, 1200.0);
    EXPECT_LT(passX - step, 1200.0);
    EXPECT_EQ(passX, thief.getPassX());
    EXPECT_EQ(passX + 200.0, thief.getTurnBackX());

    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() != CS::RunRight; }, 100));
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_GE(thief.getRight(), passX + 200.0);
    EXPECT_EQ(-1.0, thief.getTurnBackX());
    EXPECT_EQ(0.0, thief.getRunDistance());

    // Back at the pass point with the player behind him: he stands.
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() != CS::RunLeft; }, 100));
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_LE(thief.getX(), passX);
    EXPECT_GT(thief.getX(), passX - step);
    EXPECT_EQ(-1.0, thief.getPassX());
}

TEST_F(Thief3Test, AtThePassPointHeRunsOnWhileThePlayerIsCloseAhead) {
    Thief3& thief = loadThief(1000, "2 0", 1200);
    run(thief, 42);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() == CS::RunLeft; }, 200));
    const double passX = thief.getPassX();
    placePlayer(passX - 300.0, 40.0);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getPassX() == -1.0; }, 100));
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_LE(thief.getX(), passX);
}

TEST_F(Thief3Test, WhileThePlayerDiesHeRetreatsToAStopDrawnAgainEachUpdate) {
    Thief3& thief = loadThief(1500, "1 1", 1300);
    run(thief, 45);
    ASSERT_EQ(CS::RunLeft, thief.getState());
    player().die();
    Random::script({250, 10});
    thief.update(frameMs, frameDt);
    EXPECT_EQ(450.0, thief.getPassX());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(210.0, thief.getPassX());
    EXPECT_EQ(-200.0, thief.getRunDistance());

    // Alive again, far above him: he runs on to the last stop and stands.
    player().respawn();
    placePlayer(100.0, 400.0);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() != CS::RunLeft; }, 400));
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_LE(thief.getX(), 210.0);
    EXPECT_GT(thief.getX(), 210.0 - step);
}

TEST_F(Thief3Test, RunningRightUnderAPlayerWhollyAboveHimHeRetreats) {
    Thief3& thief = loadThief(1000, "7 0", 3000);
    restore(thief, "-1 -1 0 0", 3, CS::RunRight, false, 1000);
    placePlayer(1500.0, 200.0);
    Random::script({99});
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_EQ(299.0, thief.getPassX());
    // A jumping player is let be.
    restore(thief, "-1 -1 0 0", 3, CS::RunRight, false, 1000);
    player().startJump();
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunRight, thief.getState());
}

// ------------------------------------------------------------ stopping short

TEST_F(Thief3Test, ABlockedRunNeverStepsOffTheFloorNorAcrossHisLimit) {
    // Running left to the end of his floor at 600; the player far ahead of
    // him, out of sight.
    // Saved shown, a little way from where the level put him: he keeps the
    // points he had.
    Thief3& thief = loadThief(1000, "6 1", 100, floorAt(600, 3200, 40));
    restore(thief, "-1 -1 0 0", 3, CS::RunLeft, true, 990);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() != CS::RunLeft; }, 200));
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_GE(thief.getLeft(), 600.0);
    EXPECT_LT(thief.getLeft() - step, 600.0);
    EXPECT_DOUBLE_EQ(40.0, thief.getY());
    EXPECT_EQ(500.0, thief.getSightRange());

    // Running right to his limit at 3100, the player beyond it.
    placePlayer(3150.0, 40.0);
    restore(thief, "-1 -1 0 0", 3, CS::RunRight, false, 2900);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() != CS::RunRight; }, 200));
    EXPECT_EQ(CS::StandRight, thief.getState());
    EXPECT_LT(thief.getRight(), 3100.0);
    EXPECT_GE(thief.getRight() + step, 3100.0);
}

TEST_F(Thief3Test, AWallBringsHisRunShortTwentyPixelsBeforeIt) {
    Thief3& thief = loadThief(1000, "7 0", 3000, floorAt(0, 3200, 40) + wallAt(2000, 2040, 400, 40));
    restore(thief, "-1 -1 0 0", 3, CS::RunRight, false, 1700);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() != CS::RunRight; }, 200));
    EXPECT_EQ(CS::StandRight, thief.getState());
    EXPECT_DOUBLE_EQ(1980.0, thief.getX());
    EXPECT_DOUBLE_EQ(40.0, thief.getY());
}

TEST_F(Thief3Test, BlockedBeforeHisTurnBackPointHeTurnsBack) {
    Thief3& thief = loadThief(1000, "7 0", 3000, floorAt(0, 3200, 40) + wallAt(2000, 2040, 400, 40));
    restore(thief, "2500 1900 0 0", 3, CS::RunRight, false, 1900);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() != CS::RunRight; }, 200));
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_TRUE(thief.isFacingLeft());
    EXPECT_EQ(-1.0, thief.getTurnBackX());
}

// ------------------------------------------------------------ gassed and asleep

TEST_F(Thief3Test, EachHitMakesHimCoughAndStaggerAndTheThirdPutsHimToSleep) {
    Thief3& thief = loadThief(1500, "1 1", 1300);
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        thief.addHitPoints(-1);
        thief.update(frameMs, frameDt);
        ASSERT_EQ(CS::GassedLeft, thief.getState());
        EXPECT_TRUE(shows(thief, CS::GassedLeft));
        EXPECT_EQ(hit, plays("cough.ogg"));
        EXPECT_TRUE(thief.hasCoughed());
        // The stagger lasts until the gassed animation's eighth frame.
        run(thief, 34);
        EXPECT_EQ(CS::GassedLeft, thief.getState());
        thief.update(frameMs, frameDt);
        if (hit < 3) {
            // He turns to the player (on his left) and fires at once.
            EXPECT_EQ(CS::AttackLeft, thief.getState());
            EXPECT_FALSE(thief.hasCoughed());
            // Ready: 30 ms short of the 150 ms shot gap, the first shot a
            // frame of 30 ms into the shooting.
            EXPECT_EQ(120, thief.getFireTimer());
            thief.update(frameMs, frameDt);
            EXPECT_TRUE(thief.takeFireFlag());
        }
    }
    EXPECT_EQ(CS::AsleepLeft, thief.getState());
    EXPECT_EQ(0, thief.getHitPoints());
    EXPECT_EQ(DrawDepth::asleep, thief.getZ());
    EXPECT_EQ(39.0, thief.getY());
    thief.update(frameMs, frameDt);
    EXPECT_TRUE(shows(thief, CS::AsleepLeft));

    // Zs from 1000 ms of sleep on, inside his right edge.
    run(thief, 32);
    EXPECT_TRUE(thief.getSleepZs().empty());
    thief.update(frameMs, frameDt);
    ASSERT_EQ(1u, thief.getSleepZs().size());
    EXPECT_EQ(thief.getRight() - 25.0, thief.getSleepZs().at(0).getPosition()->x());
    EXPECT_EQ(thief.getY() + 60.0, thief.getSleepZs().at(0).getPosition()->y());
    run(thief, 300);
    EXPECT_EQ(CS::AsleepLeft, thief.getState());
    EXPECT_EQ(3, plays("cough.ogg"));
}

TEST_F(Thief3Test, WithHitPointsBelowZeroHeFallsAsleepToo) {
    Thief3& thief = loadThief(1500, "2 0", 3000);
    thief.setHitPoints(-2);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.isAsleep(); }, 100));
    EXPECT_EQ(CS::AsleepRight, thief.getState());
    EXPECT_EQ(0, thief.getHitPoints());
}

TEST_F(Thief3Test, FacingRightWithThePlayersFeetAboveHisHeadTheStaggerEndsInARetreat) {
    Thief3& thief = loadThief(1500, "2 0", 1300);
    placePlayer(1300.0, 200.0);
    thief.addHitPoints(-1);
    Random::script({40});
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.getState() == CS::RunLeft; }, 100));
    EXPECT_EQ(240.0, thief.getPassX());
}

TEST_F(Thief3Test, DazedHeStandsStillAndTheMapsEntryPutsHimThroughTheStaggerToSleep) {
    Thief3& thief = loadThief(1500, "1 1", 1300);
    thief.update(frameMs, frameDt);
    thief.setDazed();
    run(thief, 50);
    EXPECT_EQ(CS::DazedLeft, thief.getState());
    EXPECT_EQ(1500.0, thief.getX());

    map().enter(300.0, 40.0, 0, 0, 0, 0, 0);
    // The map's fallAsleep takes his hit points, which he takes for a hit.
    EXPECT_EQ(CS::GassedLeft, thief.getState());
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.isAsleep(); }, 100));
    EXPECT_EQ(CS::AsleepLeft, thief.getState());
    EXPECT_EQ(1, plays("cough.ogg"));
}

TEST_F(Thief3Test, PutToSleepByTheMapsEntryWithNoHitPointLeftHeShowsHisSleepAtOnce) {
    Thief3& thief = loadThief(1500, "1 1", 1300);
    thief.setHitPoints(0);
    run(thief, 3);
    ASSERT_EQ(CS::GassedLeft, thief.getState());
    map().enter(300.0, 40.0, 0, 0, 0, 0, 0);
    EXPECT_EQ(CS::AsleepLeft, thief.getState());
    EXPECT_TRUE(shows(thief, CS::AsleepLeft));
}

// ------------------------------------------------------------ saved games

TEST_F(Thief3Test, ALoadedThiefKeepsHisSavedPointsAndHitsTakenBeforeTheSave) {
    Thief3& thief = loadThief(1500, "6 1", 3000);
    placePlayer(3000.0, 1000.0);
    restore(thief, "300 500 40 0", 2, CS::RunLeft, true, 1500);
    EXPECT_TRUE(thief.isNotYetShown());
    thief.update(frameMs, frameDt);
    EXPECT_FALSE(thief.isNotYetShown());
    EXPECT_TRUE(thief.harmsOnContact());
    EXPECT_EQ(300.0, thief.getTurnBackX());
    EXPECT_EQ(500.0, thief.getPassX());
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_EQ(2, thief.getHitPoints());
    EXPECT_EQ(40, thief.getIdleTimer());
}

TEST_F(Thief3Test, SavedBeforeHisFirstShowHeStillGetsItsPointsOnceShownHeKeepsHisOwn) {
    const std::string hiddenBy = "<SWITCH> 2900 40 30 50 7 0 </SWITCH>\n";
    Thief3& hidden = loadThief(1500, "1 1", 1300, floorAt(0, 3200, 40), hiddenBy);
    run(hidden, 10);
    ASSERT_TRUE(hidden.isNotYetShown());
    std::string block = blockOf(hidden);
    Thief3& loaded = loadThief(1500, "1 1", 1300, floorAt(0, 3200, 40), hiddenBy);
    std::istringstream in(contentOf(block));
    ASSERT_EQ(0, loaded.read(in)) << log.text();
    loaded.setVisible(true);
    loaded.update(frameMs, frameDt);
    EXPECT_EQ(100.0, loaded.getTurnBackX());
    EXPECT_EQ(200.0, loaded.getPassX());

    // Shown, he chases to the right and has not passed the player yet: no
    // points, and after a load still none, so he runs on.
    Thief3& chaser = loadThief(1000, "2 0", 1300);
    ASSERT_TRUE(runUntil(
        chaser, [&] { return chaser.getState() == CS::RunRight; }, 100));
    run(chaser, 5);
    ASSERT_EQ(-1.0, chaser.getTurnBackX());
    ASSERT_EQ(-1.0, chaser.getPassX());
    block = blockOf(chaser);
    Thief3& chaserLoaded = loadThief(1000, "2 0", 1300);
    std::istringstream chaserIn(contentOf(block));
    ASSERT_EQ(0, chaserLoaded.read(chaserIn)) << log.text();
    const double x = chaserLoaded.getX();
    chaserLoaded.update(frameMs, frameDt);
    EXPECT_EQ(-1.0, chaserLoaded.getTurnBackX());
    EXPECT_EQ(-1.0, chaserLoaded.getPassX());
    EXPECT_EQ(CS::RunRight, chaserLoaded.getState());
    EXPECT_DOUBLE_EQ(x + step, chaserLoaded.getX());
}

TEST_F(Thief3Test, ReadValuesAreHeldToTheirRangesAndAStateHeHasNoUseForIsStanding) {
    Thief3& thief = loadThief(1500, "1 1", 3000);
    restore(thief, "-7 9000 -50 1", 9, CS::WalkRight, false, 1500);
    EXPECT_EQ(-1.0, thief.getTurnBackX());
    EXPECT_EQ(3200.0, thief.getPassX());
    EXPECT_EQ(0, thief.getIdleTimer());
    EXPECT_TRUE(thief.hasCoughed());
    EXPECT_EQ(3, thief.getHitPoints());
    EXPECT_EQ(CS::StandRight, thief.getState());
    EXPECT_TRUE(shows(thief, CS::StandRight));
    // Hit points above three are no hit either way.
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, thief.getState());

    restore(thief, "-1 -1 0 0", -4, CS::StandLeft, true, 1500);
    EXPECT_EQ(0, thief.getHitPoints());
    thief.addHitPoints(-1);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.isAsleep(); }, 100));
}

TEST_F(Thief3Test, ARecordStateHeHasNoUseForStartsHimStanding) {
    Thief3& thief = loadThief(1500, "22 0", 3000);
    EXPECT_EQ(CS::StandRight, thief.getState());
    EXPECT_TRUE(shows(thief, CS::StandRight));
    thief.update(frameMs, frameDt);
    thief.draw();
}
