// The two throwers. What they share (the throw and its one request, the
// gassed and asleep states, the idle turns, the saved record) is tested once,
// on the knife thrower unless a rule needs the bomb thrower; then each
// kind's own watch: the bomb thrower's band, line of sight, ranges, turn to
// a player behind her and ride on a moving floor; the knife thrower's
// height, probing step, comrade alarm and reaction. Each test steps the
// thrower's own update on a map read by the world harness; the last ones
// run the map's frame.

#include <gtest/gtest.h>

#include <sstream>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Bomb.h"
#include "Code/Krel/Bombshelle.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/KnifeThrower.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/ThrowerCore.h"
#include "tests/Code/Krel/CreatureFixture.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;

class ThrowerTest : public CreatureWorld {
protected:
    // A knife thrower at (1500, 40) with `fields` after the position
    // (state, facing, idle-turn flag); the player at (playerX, 40).
    KnifeThrower& loadKnifeThrower(const std::string& fields = "1 1 1", double playerX = 1300.0,
                                   const std::string& terrain = floorAt(0, 3200, 40),
                                   const std::string& others = "") {
        load(terrain + characterRecord("4 1500 40 " + fields + " -1") + others, 3200);
        placePlayer(playerX, 40.0);
        return character<KnifeThrower>();
    }
    // A bomb thrower at (1500, 40): state, facing, idle-turn flag and sight
    // range in `fields`.
    Bombshelle& loadBombshelle(const std::string& fields = "1 1 1 500", double playerX = 1300.0,
                               const std::string& terrain = floorAt(0, 3200, 40)) {
        load(terrain + characterRecord("16 1500 40 " + fields + " -1"), 3200);
        placePlayer(playerX, 40.0);
        return character<Bombshelle>();
    }
    static bool shows(const Character& c, int state) { return c.getTexture() == c.findAnimation(state); }
    int halts(const std::string& file) const {
        int count = 0;
        for (const SndCall& call : world->sounds().calls("halt")) {
            count += call.file.find(file) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Runs updates until the throw starts; the number of updates it took.
    static int untilThrow(Character& thrower) {
        for (int i = 1; i <= 200; ++i) {
            thrower.update(frameMs, frameDt);
            if (thrower.getState() == CS::AttackLeft || thrower.getState() == CS::AttackRight) {
                return i;
            }
        }
        return -1;
    }
};

// ------------------------------------------------------------ the core

TEST_F(ThrowerTest, AfterASecondInViewAThrowRaisesOneRequestAtItsEighthFrame) {
    KnifeThrower& thrower = loadKnifeThrower();
    run(thrower, 34);
    EXPECT_EQ(1020, thrower.core().getThrowTimer());
    EXPECT_EQ(CS::StandLeft, thrower.getState());
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::AttackLeft, thrower.getState());
    EXPECT_TRUE(shows(thrower, CS::AttackLeft));
    EXPECT_EQ(0, thrower.core().getThrowTimer());
    EXPECT_EQ(1, plays("knifethrower.ogg"));

    // 360 ms into the throw the animation shows frame 7: the request, once.
    for (int i = 1; i <= 11; ++i) {
        thrower.update(frameMs, frameDt);
        ASSERT_FALSE(thrower.takeThrowRequest()) << i;
    }
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(7u, thrower.findAnimation(CS::AttackLeft)->getCurrentFrame());
    EXPECT_TRUE(thrower.core().hasThrowRequest());
    EXPECT_TRUE(thrower.takeThrowRequest());
    EXPECT_FALSE(thrower.takeThrowRequest());
    EXPECT_TRUE(thrower.core().isThrowReleased());
    run(thrower, 2);
    EXPECT_FALSE(thrower.takeThrowRequest());
    EXPECT_EQ(CS::AttackLeft, thrower.getState());
    // The last of the ten frames: standing again.
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandLeft, thrower.getState());
    EXPECT_TRUE(thrower.isFacingLeft());
    EXPECT_FALSE(thrower.core().isThrowReleased());
    EXPECT_EQ(0, thrower.core().getThrowTimer());

    // The next throw needs more than a second more in view.
    EXPECT_EQ(35, untilThrow(thrower));
    EXPECT_EQ(2, plays("knifethrower.ogg"));
}

TEST_F(ThrowerTest, TheThrowTimerKeepsWhatItCountedWhileThePlayerIsOutOfView) {
    KnifeThrower& thrower = loadKnifeThrower();
    run(thrower, 20);
    // Behind him (not long enough for an idle turn).
    placePlayer(2500.0, 40.0);
    run(thrower, 80);
    EXPECT_EQ(600, thrower.core().getThrowTimer());
    placePlayer(1300.0, 40.0);
    EXPECT_EQ(15, untilThrow(thrower));
}

TEST_F(ThrowerTest, AThrowWhoseReleaseComesWhileThePlayerDiesReleasesNothingAndEnds) {
    Bombshelle& thrower = loadBombshelle();
    ASSERT_EQ(35, untilThrow(thrower));
    run(thrower, 5);
    player().die();
    ASSERT_TRUE(runUntil(
        thrower, [&] { return thrower.getState() == CS::StandLeft; }, 100));
    EXPECT_FALSE(thrower.takeThrowRequest());
    EXPECT_FALSE(thrower.core().isThrowReleased());
    EXPECT_EQ(0, plays("throw.ogg"));
    // No throw starts while he dies.
    run(thrower, 50);
    EXPECT_EQ(CS::StandLeft, thrower.getState());
}

TEST_F(ThrowerTest, GassedMidThrowTheThrowSoundStopsItCoughsOnceAndSleepsAfterItsLastFrame) {
    KnifeThrower& thrower = loadKnifeThrower();
    ASSERT_EQ(35, untilThrow(thrower));
    run(thrower, 5);
    thrower.setGassed();
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::GassedLeft, thrower.getState());
    EXPECT_TRUE(shows(thrower, CS::GassedLeft));
    EXPECT_EQ(1, halts("knifethrower.ogg"));
    EXPECT_EQ(1, plays("cough.ogg"));
    EXPECT_TRUE(thrower.core().hasCoughed());

    // Eight frames of 150 ms: the update that finds the last one sleeps.
    run(thrower, 34);
    EXPECT_EQ(CS::GassedLeft, thrower.getState());
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::AsleepLeft, thrower.getState());
    EXPECT_EQ(0, thrower.getHitPoints());
    EXPECT_EQ(DrawDepth::asleep, thrower.getZ());
    EXPECT_EQ(39.0, thrower.getY());
    EXPECT_FALSE(thrower.takeThrowRequest());
    EXPECT_EQ(1, plays("cough.ogg"));

    // Its Zs: the first 1000 ms after it fell asleep, beside its anchor.
    run(thrower, 33);
    EXPECT_TRUE(thrower.core().getSleepZs().empty());
    thrower.update(frameMs, frameDt);
    ASSERT_EQ(1u, thrower.core().getSleepZs().size());
    EXPECT_TRUE(shows(thrower, CS::AsleepLeft));
    EXPECT_EQ(thrower.getX() - 30.0, thrower.core().getSleepZs().at(0).getPosition()->x());
    EXPECT_EQ(thrower.getY() + 50.0, thrower.core().getSleepZs().at(0).getPosition()->y());
    thrower.drawExtras();
}

TEST_F(ThrowerTest, TheBombThrowersGassingLastsFourteenFrames) {
    Bombshelle& thrower = loadBombshelle("2 0 1 500", 3000);
    thrower.setGassed();
    // The cough, then the last of 14 frames of 150 ms, found on the 66th
    // update.
    run(thrower, 65);
    EXPECT_EQ(CS::GassedRight, thrower.getState());
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::AsleepRight, thrower.getState());
    EXPECT_EQ(1, plays("cough3.ogg"));
}

TEST_F(ThrowerTest, IdleTurnsComeAfter2500MsOneDrawIn50FacingLeftAndOneIn100FacingRight) {
    KnifeThrower& thrower = loadKnifeThrower("1 1 1", 3000);
    run(thrower, 83);
    EXPECT_EQ(2490, thrower.core().getIdleTimer());
    Random::script({0, 51});
    run(thrower, 2);
    EXPECT_EQ(CS::StandLeft, thrower.getState());
    EXPECT_EQ(2550, thrower.core().getIdleTimer());
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, thrower.getState());
    EXPECT_TRUE(thrower.isFacingRight());
    EXPECT_EQ(0, thrower.core().getIdleTimer());
    EXPECT_TRUE(shows(thrower, CS::StandRight));

    run(thrower, 84);
    Random::script({51, 101});
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, thrower.getState());
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandLeft, thrower.getState());
}

TEST_F(ThrowerTest, WithoutIdleTurnsTheIdleTimerNeverGrows) {
    KnifeThrower& thrower = loadKnifeThrower("2 0 0", 300);
    run(thrower, 300);
    EXPECT_EQ(CS::StandRight, thrower.getState());
    EXPECT_EQ(0, thrower.core().getIdleTimer());
}

TEST_F(ThrowerTest, AStateWithoutAStepKeepsThePictureItShowedAndZeroTimeDoesNothing) {
    KnifeThrower& thrower = loadKnifeThrower();
    ASSERT_EQ(35, untilThrow(thrower));
    thrower.setDazed();
    run(thrower, 100);
    EXPECT_EQ(CS::DazedLeft, thrower.getState());
    EXPECT_TRUE(shows(thrower, CS::AttackLeft));
    EXPECT_FALSE(thrower.takeThrowRequest());

    KnifeThrower& other = loadKnifeThrower();
    run(other, 100, 0);
    EXPECT_EQ(0, other.core().getThrowTimer());
    EXPECT_EQ(CS::StandLeft, other.getState());
}

TEST_F(ThrowerTest, AThrowGoesToTheSideOfItsStandingStateWhateverTheRecordsFacing) {
    // Standing facing left by its state, facing right by its flag.
    KnifeThrower& thrower = loadKnifeThrower("1 0 1");
    ASSERT_EQ(35, untilThrow(thrower));
    EXPECT_EQ(CS::AttackLeft, thrower.getState());
    EXPECT_TRUE(shows(thrower, CS::AttackLeft));
    EXPECT_TRUE(thrower.isFacingLeft());
}

TEST_F(ThrowerTest, ARecordStateItHasNoUseForStartsItStanding) {
    KnifeThrower& thrower = loadKnifeThrower("7 0 1");
    EXPECT_EQ(CS::StandRight, thrower.getState());
    EXPECT_TRUE(shows(thrower, CS::StandRight));
    Bombshelle& bomber = loadBombshelle("3 1 1 500");
    EXPECT_EQ(CS::StandLeft, bomber.getState());
    EXPECT_TRUE(shows(bomber, CS::StandLeft));
}

// ------------------------------------------------------------ saved records

TEST_F(ThrowerTest, TheRecordKeepsTimersRequestAndCoughAndCutsFail) {
    KnifeThrower& thrower = loadKnifeThrower();
    ASSERT_EQ(35, untilThrow(thrower));
    run(thrower, 12);
    ASSERT_TRUE(thrower.core().hasThrowRequest());
    const std::string block = blockOf(thrower);
    EXPECT_EQ(0u, block.find("<KNIFETHROWER> 0 1 1 0 0 <CHARACTER> 1 1 1 14 1 <SPRITE> 1500 40 -41 120 120 1 "
                             "</SPRITE>"))
        << block;

    // Read into the thrower of a level read afresh: the request is still
    // there, the throw shows again from its first frame and releases
    // nothing more.
    KnifeThrower& fresh = loadKnifeThrower("2 0 1", 3000);
    std::istringstream in(contentOf(block));
    ASSERT_EQ(0, fresh.read(in)) << log.text();
    EXPECT_EQ(block, blockOf(fresh));
    EXPECT_EQ(CS::AttackLeft, fresh.getState());
    EXPECT_TRUE(fresh.isFacingLeft());
    EXPECT_TRUE(shows(fresh, CS::AttackLeft));
    EXPECT_EQ(0u, fresh.getTexture()->getCurrentFrame());
    EXPECT_TRUE(fresh.takeThrowRequest());
    ASSERT_TRUE(runUntil(
        fresh, [&] { return fresh.getState() == CS::StandLeft; }, 100));
    EXPECT_FALSE(fresh.takeThrowRequest());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& s) {
        KnifeThrower reader(&map(), &player(), 0, 40, DrawDepth::characters, 1, 1, true);
        return reader.read(s);
    });
}

TEST_F(ThrowerTest, ALoadedGassedThrowerDoesNotCoughAgain) {
    Bombshelle& thrower = loadBombshelle("2 0 1 500", 3000);
    thrower.setGassed();
    run(thrower, 10);
    const std::string block = blockOf(thrower);
    EXPECT_EQ(0u, block.find("<BOMBSHELLE> 0 0 0 0 1 <CHARACTER> 1 1 1 40 0 ")) << block;

    Bombshelle& fresh = loadBombshelle("1 1 1 250", 3000);
    std::istringstream in(contentOf(block));
    ASSERT_EQ(0, fresh.read(in)) << log.text();
    EXPECT_EQ(block, blockOf(fresh));
    ASSERT_TRUE(runUntil(
        fresh, [&] { return fresh.isAsleep(); }, 200));
    EXPECT_EQ(0, plays("cough3.ogg"));
    // The sight range is the record's again.
    EXPECT_EQ(250.0, fresh.getSightRange());
}

TEST_F(ThrowerTest, ReadValuesAreHeldToTheirRanges) {
    KnifeThrower& thrower = loadKnifeThrower();
    const auto read = [&](const std::string& text) {
        std::istringstream in(text);
        return thrower.read(in);
    };
    ASSERT_EQ(0, read("-40 0 0 999999999 0 <CHARACTER> 5 1 1 2 0 <SPRITE> 1500 40 -41 120 120 1 </SPRITE> "
                      "</CHARACTER> </KNIFETHROWER>"))
        << log.text();
    EXPECT_EQ(0, thrower.core().getThrowTimer());
    EXPECT_EQ(ThrowerCore::savedTimerCapMs, thrower.core().getIdleTimer());
    EXPECT_EQ(1, thrower.getHitPoints());

    ASSERT_EQ(0, read("10 0 0 0 0 <CHARACTER> -3 1 1 4 0 <SPRITE> 1500 40 -41 120 120 1 </SPRITE> "
                      "</CHARACTER> </KNIFETHROWER>"));
    EXPECT_EQ(0, thrower.getHitPoints());
    // Walking is nothing a thrower does: it stands.
    EXPECT_EQ(CS::StandRight, thrower.getState());
    EXPECT_TRUE(shows(thrower, CS::StandRight));

    // Broken values fail and change nothing.
    for (const char* broken :
         {"x 0 0 0 0 <CHARACTER>", "10 2 0 0 0 <CHARACTER>", "10 0 0 0.5 0 <CHARACTER>",
          "10 0 0 0 0 <CHARACTER> 1 1 1 99 0 <SPRITE> 1 2 3 4 5 1 </SPRITE> </CHARACTER>"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(-1, read(broken));
        EXPECT_EQ(10, thrower.core().getThrowTimer());
        EXPECT_EQ(CS::StandRight, thrower.getState());
    }
}

// ------------------------------------------------------------ the bomb thrower

TEST_F(ThrowerTest, TheBombThrowerWatchesABandFrom300PxBelowHerFeetTo100PxAboveHerHead) {
    // She stands at (1500, 40), her box up to 160.
    Bombshelle& thrower = loadBombshelle("1 1 1 500");
    struct Case {
        double feet;
        bool inView;
    };
    // The player's box is 100 px high.
    const Case cases[] = {{40, true},  {-350, true},   {-360, true}, {-360.5, false},
                          {260, true}, {260.5, false}, {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        player().setPosition(1300.0, c.feet, player().getZ());
        const int before = thrower.core().getThrowTimer();
        thrower.update(frameMs, frameDt);
        EXPECT_EQ(c.inView ? before + frameMs : before, thrower.core().getThrowTimer());
    }
    // Exactly at her x the player is neither in view nor behind her.
    player().setPosition(1500.0, 40.0, player().getZ());
    const int before = thrower.core().getThrowTimer();
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(before, thrower.core().getThrowTimer());
    EXPECT_EQ(CS::StandLeft, thrower.getState());
}

TEST_F(ThrowerTest, TheBombThrowerReleasesAtFrameSevenWithHerSoundAndWidensHerSight) {
    Bombshelle& thrower = loadBombshelle();
    ASSERT_EQ(35, untilThrow(thrower));
    // The next throw 840 ms of view later (the 28th frame of 30 ms).
    EXPECT_EQ(210, thrower.core().getThrowTimer());
    EXPECT_EQ(700.0, thrower.getSightRange());
    EXPECT_EQ(0, plays("throw.ogg"));
    for (int i = 1; i <= 11; ++i) {
        thrower.update(frameMs, frameDt);
        ASSERT_FALSE(thrower.takeThrowRequest()) << i;
    }
    thrower.update(frameMs, frameDt);
    EXPECT_TRUE(thrower.takeThrowRequest());
    EXPECT_EQ(1, plays("throw.ogg"));
    // Twelve frames: standing again on the update that finds frame 11.
    ASSERT_TRUE(runUntil(
        thrower, [&] { return thrower.getState() == CS::StandLeft; }, 20));
    // Each later throw needs more than 800 ms more in view.
    EXPECT_EQ(28, untilThrow(thrower));
}

TEST_F(ThrowerTest, HerSightIs700AfterAThrowAnd350AfterThePlayersDeath) {
    Bombshelle& thrower = loadBombshelle();
    // 600 px beyond her front edge: out of her record's range of 500.
    placePlayer(1440.0 - 600.0, 40.0);
    run(thrower, 10);
    EXPECT_EQ(0, thrower.core().getThrowTimer());
    placePlayer(1300.0, 40.0);
    ASSERT_EQ(35, untilThrow(thrower));
    ASSERT_TRUE(runUntil(
        thrower, [&] { return thrower.getState() == CS::StandLeft; }, 30));
    placePlayer(1440.0 - 600.0, 40.0);
    const int before = thrower.core().getThrowTimer();
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(before + frameMs, thrower.core().getThrowTimer());

    player().die();
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(350.0, thrower.getSightRange());
    player().respawn();
    placePlayer(1440.0 - 600.0, 40.0);
    run(thrower, 5);
    EXPECT_EQ(350.0, thrower.getSightRange());
    EXPECT_EQ(before + frameMs, thrower.core().getThrowTimer());
}

TEST_F(ThrowerTest, AfterHerReactionSheTurnsAtOnceToAPlayerBehindHer) {
    Bombshelle& thrower = loadBombshelle();
    run(thrower, 4);
    EXPECT_EQ(nullptr, thrower.createReaction());
    thrower.update(frameMs, frameDt);
    std::unique_ptr<Reaction> reaction = thrower.createReaction();
    ASSERT_NE(nullptr, reaction);
    EXPECT_EQ(nullptr, thrower.createReaction());
    EXPECT_EQ(1500.0, reaction->getX());
    EXPECT_EQ(40.0 + 120.0 + 20.0, reaction->getY());

    placePlayer(1700.0, 40.0);
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, thrower.getState());
    EXPECT_TRUE(thrower.isFacingRight());
    EXPECT_EQ(0, thrower.core().getIdleTimer());
}

TEST_F(ThrowerTest, WithoutHerReactionAPlayerBehindHerIsLeftToTheIdleTurn) {
    Bombshelle& thrower = loadBombshelle("1 1 1 500", 1700);
    run(thrower, 50);
    EXPECT_EQ(CS::StandLeft, thrower.getState());
    EXPECT_EQ(1500, thrower.core().getIdleTimer());
}

TEST_F(ThrowerTest, AWallBetweenThemStopsEverything) {
    Bombshelle& thrower =
        loadBombshelle("1 1 1 500", 1300, floorAt(0, 3200, 40) + wallAt(1400, 1420, 400, 40));
    run(thrower, 200);
    EXPECT_EQ(0, thrower.core().getThrowTimer());
    EXPECT_EQ(0, thrower.core().getIdleTimer());
    EXPECT_EQ(CS::StandLeft, thrower.getState());
}

TEST_F(ThrowerTest, TheBombThrowerRidesTheFloorUnderHerAwakeOrAsleep) {
    Bombshelle& thrower = loadBombshelle("1 1 1 500", 3000);
    Barrier& floor = *map().getFloors().at(0);
    floor.move(5.0, 0.0);
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(1505.0, thrower.getX());
    EXPECT_EQ(40.0, thrower.getY());
    // A surface that came up above her feet lifts her onto it.
    floor.move(0.0, 3.0);
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(1505.0, thrower.getX());
    EXPECT_EQ(43.0, thrower.getY());
    floor.setLastMove(0.0, 0.0);
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(1505.0, thrower.getX());

    thrower.setGassed();
    ASSERT_TRUE(runUntil(
        thrower, [&] { return thrower.isAsleep(); }, 100));
    // Asleep she sank 1 px into the floor; the floor lifts her back.
    floor.move(-4.0, 0.0);
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(1501.0, thrower.getX());
    EXPECT_EQ(43.0, thrower.getY());
}

TEST_F(ThrowerTest, HerTallPictureStandsOnHerFeet) {
    Bombshelle& thrower = loadBombshelle();
    ASSERT_NE(nullptr, thrower.getRect());
    EXPECT_EQ(120.0, thrower.getRect()->getLength());
    EXPECT_EQ(240.0, thrower.getRect()->getWidth());
    EXPECT_EQ(80.0, thrower.getRect()->getPosition()->y());
    thrower.draw();
    EXPECT_EQ(1500.0, thrower.getRect()->getPosition()->x());
    EXPECT_EQ(160.0, thrower.getRect()->getPosition()->y());
    EXPECT_EQ(120.0, thrower.getHeight());
}

// ------------------------------------------------------------ the knife thrower

TEST_F(ThrowerTest, TheKnifeThrowerSeesOnlyAPlayerOverlappingHisHeight) {
    KnifeThrower& thrower = loadKnifeThrower();
    // His box reaches from 40 to 160; the player's is 100 px high.
    struct Case {
        double feet;
        bool inView;
    };
    const Case cases[] = {{170, false}, {160, true}, {40, true}, {-60, true}, {-60.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        player().setPosition(1300.0, c.feet, player().getZ());
        const int before = thrower.core().getThrowTimer();
        thrower.update(frameMs, frameDt);
        EXPECT_EQ(c.inView ? before + frameMs : before, thrower.core().getThrowTimer());
    }
}

TEST_F(ThrowerTest, TheKnifeThrowerThrowsOnlyWhileAStepTowardsThePlayerIsClear) {
    // At the very end of his floor, facing past it.
    KnifeThrower& atTheEdge = loadKnifeThrower("2 0 1", 1700, floorAt(0, 1500, 40) + floorAt(1600, 3200, 40));
    run(atTheEdge, 100);
    EXPECT_EQ(0, atTheEdge.core().getThrowTimer());
    // A blocked step clears nothing of the reaction either.
    EXPECT_EQ(0, atTheEdge.core().alert().elapsed());

    KnifeThrower& walled =
        loadKnifeThrower("1 1 1", 1300, floorAt(0, 3200, 40) + wallAt(1400, 1420, 400, 40));
    run(walled, 100);
    EXPECT_EQ(0, walled.core().getThrowTimer());
}

TEST_F(ThrowerTest, ADownedComradeBehindTheKnifeThrowerTurnsHimHalfASecondLater) {
    KnifeThrower& thrower =
        loadKnifeThrower("1 1 1", 1300, floorAt(0, 3200, 40), characterRecord("2 1600 40 1 1 1000 2000 -1"));
    Rat& comrade = character<Rat>(1);
    comrade.setGassed();
    // The update that starts the alarm does not look at the player.
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(30, thrower.getAlarmTimer());
    EXPECT_EQ(0, thrower.core().getThrowTimer());
    // During the alarm he still watches.
    run(thrower, 16);
    EXPECT_EQ(510, thrower.getAlarmTimer());
    EXPECT_EQ(480, thrower.core().getThrowTimer());
    EXPECT_EQ(CS::StandLeft, thrower.getState());
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandRight, thrower.getState());
    EXPECT_EQ(0, thrower.getAlarmTimer());
    // Facing it, the downed comrade raises no alarm.
    run(thrower, 50);
    EXPECT_EQ(0, thrower.getAlarmTimer());
    EXPECT_EQ(CS::StandRight, thrower.getState());
}

TEST_F(ThrowerTest, TheKnifeThrowersReactionComesEachTimeThePlayerComesIntoView) {
    KnifeThrower& thrower = loadKnifeThrower();
    run(thrower, 5);
    ASSERT_NE(nullptr, thrower.createReaction());
    EXPECT_EQ(nullptr, thrower.createReaction());
    // His own reaction alarms him not.
    EXPECT_EQ(0, thrower.getAlarmTimer());

    placePlayer(2500.0, 40.0);
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(0, thrower.core().alert().elapsed());
    placePlayer(1300.0, 40.0);
    run(thrower, 5);
    EXPECT_NE(nullptr, thrower.createReaction());

    // Out of view in a jump the alert is kept.
    placePlayer(2500.0, 40.0);
    player().startJump();
    thrower.update(frameMs, frameDt);
    EXPECT_EQ(150, thrower.core().alert().elapsed());
    EXPECT_TRUE(thrower.core().alert().isReactionShown());
}

// ------------------------------------------------------------ through the map's frame

using ThrowerFrameTest = ThrowerTest;

TEST_F(ThrowerFrameTest, TheRequestsBecomeAKnifeAndABomb) {
    // The player between a knife thrower facing right and a bomb thrower
    // facing left, too far apart for her reaction to alarm him.
    load(floorAt(0, 3200, 40) + characterRecord("4 1500 40 2 0 0 -1") +
             characterRecord("16 1900 40 1 1 0 500 -1"),
         3200);
    world->setRestartOnDeath(false);
    placePlayer(1650.0, 40.0);
    ASSERT_TRUE(world->stepUntil([&] { return !map().getProjectiles().empty(); }, 100));
    // Both release in the same frame, 350 ms into throws begun together.
    EXPECT_EQ(47, world->frame());
    ASSERT_EQ(2u, map().getProjectiles().size());
    const Projectile& knife = *map().getProjectiles()[0];
    EXPECT_EQ(nullptr, dynamic_cast<const Bomb*>(&knife));
    EXPECT_EQ(420.0, knife.getVelocityX());
    EXPECT_DOUBLE_EQ(1540.0 + 420.0 * frameDt, knife.getX());
    EXPECT_EQ(100.0, knife.getY());
    EXPECT_NE(nullptr, dynamic_cast<const Bomb*>(map().getProjectiles()[1].get()));
}
