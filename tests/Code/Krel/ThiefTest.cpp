// The two thieves who run off: Thief1 (a note, one switch toggle, then the
// run) and Thief2 (two shots, then the run), stepped by their own update on
// maps read by the world harness, and once through the map's frame.

#include <gtest/gtest.h>

#include <sstream>

#include "Base/Gph/GphRect.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Switch.h"
#include "Code/Krel/Thief1.h"
#include "Code/Krel/Thief2.h"
#include "Code/Krel/Thief3.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

// A thief's step in one 30 ms frame at 210 px/s.
constexpr double step = 210.0 * 0.03;

// An armed thief far off (id 7), hidden by a switch of id 7, then a Thief1
// at (1000, 40) standing facing left, running between 200 and 2800, linked
// to that switch (or to none with id -1).
std::string thief1Level(int switchId) {
    return floorAt(0, 3200, 40) + characterRecord("23 3000 40 1 1 0 3200 7 -1") +
           "<SWITCH> 2900 40 30 50 7 0 </SWITCH>\n" +
           characterRecord("18 1000 40 1 1 200 2800 " + std::to_string(switchId) + " -1");
}

}  // namespace

class Thief1Test : public CreatureWorld {
protected:
    Thief1& loadThief(int switchId = 7) {
        load(thief1Level(switchId), 3200);
        placePlayer(800.0, 40.0);
        return character<Thief1>(1);
    }
    Switch& lever() const { return *map().getSwitches().at(0); }
};

TEST_F(Thief1Test, OnScreenHeLeavesANoteAfterHalfASecondThenRunsAndThrowsTheSwitchOnce) {
    Thief1& thief = loadThief();
    Thief3& armed = character<Thief3>(0);
    ASSERT_EQ(&lever(), thief.getLinkedSwitch());
    ASSERT_FALSE(armed.isVisible());
    ASSERT_TRUE(thief.getRect()->isVisible());

    run(thief, 16);
    EXPECT_EQ(480, thief.getAlertTimer());
    EXPECT_FALSE(thief.takeDropFlag());
    // 510 ms: the note; the run comes at 540 ms, the next update (the 17th
    // and 18th frames of 30 ms, as the levels were timed).
    thief.update(frameMs, frameDt);
    EXPECT_TRUE(thief.takeDropFlag());
    EXPECT_FALSE(thief.takeDropFlag());
    EXPECT_EQ(510, thief.getAlertTimer());
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_FALSE(lever().isOn());

    // Facing left, he runs right; the switch shows the armed thief.
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_TRUE(thief.isFacingRight());
    EXPECT_EQ(thief.findAnimation(CS::RunRight), thief.getTexture());
    EXPECT_EQ(0, thief.getAlertTimer());
    EXPECT_TRUE(lever().isOn());
    EXPECT_TRUE(armed.isVisible());
    EXPECT_EQ(1, plays("switch.ogg"));
    EXPECT_EQ(1000.0, thief.getX());

    // He runs to his limit: the step that would reach it is not made.
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.isAsleep(); }, 400));
    EXPECT_EQ(CS::AsleepRight, thief.getState());
    EXPECT_LT(thief.getRight(), 2800.0);
    EXPECT_GE(thief.getRight() + step, 2800.0);
    EXPECT_DOUBLE_EQ(40.0, thief.getY());
    EXPECT_EQ(nullptr, thief.getTexture());
    EXPECT_FALSE(thief.takeDropFlag());
    EXPECT_TRUE(lever().isOn());
    EXPECT_EQ(1, plays("switch.ogg"));
}

TEST_F(Thief1Test, OnlyTimeOnScreenWhileVisibleCounts) {
    Thief1& thief = loadThief();
    placeCamera(2500.0, 300.0);
    run(thief, 200);
    EXPECT_EQ(0, thief.getAlertTimer());
    EXPECT_EQ(CS::StandLeft, thief.getState());

    placeCamera(800.0, 300.0);
    thief.setVisible(false);
    run(thief, 200);
    EXPECT_EQ(0, thief.getAlertTimer());

    // Leaving the screen between the note and the run only delays the run.
    thief.setVisible(true);
    run(thief, 17);
    ASSERT_TRUE(thief.takeDropFlag());
    placeCamera(2500.0, 300.0);
    run(thief, 10);
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_FALSE(lever().isOn());
    placeCamera(800.0, 300.0);
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_TRUE(lever().isOn());
}

TEST_F(Thief1Test, WithoutASwitchThereIsNoNoteButHeStillRuns) {
    Thief1& thief = loadThief(-1);
    EXPECT_EQ(nullptr, thief.getLinkedSwitch());
    run(thief, 17);
    EXPECT_FALSE(thief.takeDropFlag());
    EXPECT_EQ(510, thief.getAlertTimer());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_FALSE(lever().isOn());
}

TEST_F(Thief1Test, OneLongStepPastBothMarksRunsAtOnceWithoutANote) {
    Thief1& thief = loadThief();
    run(thief, 16);
    thief.update(130, 0.13);
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_FALSE(thief.takeDropFlag());
    EXPECT_TRUE(lever().isOn());
}

TEST_F(Thief1Test, FacingRightHeRunsLeft) {
    load(floorAt(0, 3200, 40) + characterRecord("18 1000 40 2 0 200 2800 -1 -1"), 3200);
    placePlayer(800.0, 40.0);
    Thief1& thief = character<Thief1>();
    run(thief, 18);
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_TRUE(thief.isFacingLeft());
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.isAsleep(); }, 400));
    EXPECT_EQ(CS::AsleepLeft, thief.getState());
    EXPECT_GT(thief.getLeft(), 200.0);
    EXPECT_LE(thief.getLeft() - step, 200.0);
}

TEST_F(Thief1Test, PutBackHomeOnTheMapsEntryHeNeitherLeavesANoteNorThrowsTheSwitchAgain) {
    Thief1& thief = loadThief();
    run(thief, 18);
    ASSERT_TRUE(thief.takeDropFlag());
    run(thief, 10);
    ASSERT_EQ(CS::RunRight, thief.getState());
    ASSERT_TRUE(lever().isOn());

    // The player comes back through a door beside him: home, standing in
    // the facing he has now.
    map().enter(900.0, 40.0, 0, 0, 0, 0, 0);
    EXPECT_EQ(1000.0, thief.getX());
    EXPECT_EQ(CS::StandRight, thief.getState());
    EXPECT_TRUE(thief.hasRun());

    run(thief, 17);
    EXPECT_FALSE(thief.takeDropFlag());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_TRUE(lever().isOn());
    EXPECT_EQ(1, plays("switch.ogg"));
}

TEST_F(Thief1Test, PutBackHomeAfterHisRunHeThrowsTheSwitchNoMoreAlsoAfterALoad) {
    Thief1& thief = loadThief();
    // Saved standing as his record made him, he has it all to come.
    const std::string unmoved = blockOf(thief);
    run(thief, 18);
    ASSERT_TRUE(thief.takeDropFlag());
    run(thief, 10);
    ASSERT_EQ(CS::RunRight, thief.getState());
    map().enter(900.0, 40.0, 0, 0, 0, 0, 0);
    ASSERT_EQ(CS::StandRight, thief.getState());
    const std::string block = blockOf(thief);

    // A load reads his block into the thief of the level read afresh.
    const auto loadWith = [this](const std::string& saved) -> Thief1& {
        Thief1& loaded = loadThief();
        std::istringstream in(contentOf(saved));
        EXPECT_EQ(0, loaded.read(in)) << log.text();
        return loaded;
    };
    Thief1& loaded = loadWith(block);
    EXPECT_TRUE(loaded.hasRun());
    const int toggles = plays("switch.ogg");
    run(loaded, 30);
    EXPECT_FALSE(loaded.takeDropFlag());
    EXPECT_EQ(CS::RunLeft, loaded.getState());
    EXPECT_FALSE(lever().isOn());
    EXPECT_EQ(toggles, plays("switch.ogg"));

    Thief1& fresh = loadWith(unmoved);
    EXPECT_FALSE(fresh.hasRun());
    run(fresh, 17);
    EXPECT_TRUE(fresh.takeDropFlag());
    fresh.update(frameMs, frameDt);
    EXPECT_EQ(CS::RunRight, fresh.getState());
    EXPECT_TRUE(lever().isOn());
}

TEST_F(Thief1Test, AWallEndsTheRunWhereHeStandsAndGoneHeBlocksNobody) {
    load(
        floorAt(0, 3200, 40) + wallAt(1200, 1240, 400, 40) + characterRecord("18 1000 40 1 1 200 2800 -1 -1"),
        3200);
    placePlayer(800.0, 40.0);
    Thief1& thief = character<Thief1>();
    // Standing on the floor he is someone in the way of the others.
    EXPECT_TRUE(map().isOtherCharacterInBox(nullptr, 900, 1100, 100, 0));
    run(thief, 18);
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.isAsleep(); }, 100));
    // The map stops walkers 20 px short of a wall.
    EXPECT_LE(thief.getX(), 1180.0);
    EXPECT_GT(thief.getX(), 1180.0 - step);
    const double goneAt = thief.getX();

    // Gone for good: no picture, nothing drawn, nobody's way blocked.
    thief.draw();
    EXPECT_EQ(nullptr, thief.getTexture());
    EXPECT_TRUE(thief.canFly());
    EXPECT_FALSE(map().isOtherCharacterInBox(nullptr, goneAt - 10, goneAt + 10, 100, 0));
    run(thief, 50);
    EXPECT_EQ(goneAt, thief.getX());
    EXPECT_EQ(CS::AsleepRight, thief.getState());
    // The map's entry leaves the gone alone.
    map().enter(goneAt, 40.0, 0, 0, 0, 0, 0);
    EXPECT_EQ(CS::AsleepRight, thief.getState());
    EXPECT_EQ(goneAt, thief.getX());
}

TEST_F(Thief1Test, DazedHeStandsStillAndTheMapsEntryMakesHimGone) {
    Thief1& thief = loadThief();
    thief.setDazed();
    run(thief, 100);
    EXPECT_EQ(CS::DazedLeft, thief.getState());
    EXPECT_EQ(1000.0, thief.getX());
    EXPECT_EQ(thief.findAnimation(CS::StandLeft), thief.getTexture());
    EXPECT_FALSE(lever().isOn());

    map().enter(300.0, 40.0, 0, 0, 0, 0, 0);
    EXPECT_EQ(CS::AsleepLeft, thief.getState());
    EXPECT_EQ(nullptr, thief.getTexture());
    EXPECT_TRUE(thief.canFly());
}

TEST_F(Thief1Test, AStateHeHasNoUseForIsReadAsStandingAndZeroTimeDoesNothing) {
    load(floorAt(0, 3200, 40) + characterRecord("18 1000 40 3 1 200 2800 -1 -1") +
             characterRecord("18 1400 40 7 0 200 2800 -1 -1"),
         3200);
    placePlayer(800.0, 40.0);
    Thief1& odd = character<Thief1>(0);
    EXPECT_EQ(CS::StandLeft, odd.getState());
    EXPECT_EQ(CS::StandLeft, odd.getHomeState());
    EXPECT_EQ(odd.findAnimation(CS::StandLeft), odd.getTexture());

    Thief1& runner = character<Thief1>(1);
    run(odd, 50, 0);
    run(runner, 50, 0);
    EXPECT_EQ(0, odd.getAlertTimer());
    EXPECT_EQ(CS::RunRight, runner.getState());
    EXPECT_EQ(1400.0, runner.getX());
}

// ------------------------------------------------------------ Thief2

class Thief2Test : public CreatureWorld {
protected:
    // A Thief2 at (1000, 40) with `stateAndFacing`, running between 200 and
    // 2800; the player at (800, 40), on screen.
    Thief2& loadThief(const std::string& stateAndFacing = "1 1") {
        load(floorAt(0, 3200, 40) + characterRecord("22 1000 40 " + stateAndFacing + " 200 2800 9 -1"), 3200);
        placePlayer(800.0, 40.0);
        return character<Thief2>();
    }
};

TEST_F(Thief2Test, HeAimsHalfASecondFiresTwoShotsATenthApartAndRunsOffTheOtherWay) {
    Thief2& thief = loadThief();
    EXPECT_EQ(9, thief.getId());
    run(thief, 16);
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_EQ(480, thief.getAlertTimer());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::AttackLeft, thief.getState());
    EXPECT_EQ(thief.findAnimation(CS::AttackLeft), thief.getTexture());
    EXPECT_EQ(0, thief.getAlertTimer());

    // The first shot at once (the fire timer starts at 100).
    thief.update(frameMs, frameDt);
    EXPECT_TRUE(thief.takeFireFlag());
    EXPECT_FALSE(thief.takeFireFlag());
    EXPECT_EQ(1, plays("gun.ogg"));
    EXPECT_EQ(0, thief.getFireTimer());
    for (int i = 0; i < 4; ++i) {
        thief.update(frameMs, frameDt);
        ASSERT_FALSE(thief.takeFireFlag()) << i;
    }
    EXPECT_EQ(120, thief.getFireTimer());
    thief.update(frameMs, frameDt);
    EXPECT_TRUE(thief.takeFireFlag());
    EXPECT_EQ(2, plays("gun.ogg"));
    EXPECT_EQ(CS::AttackLeft, thief.getState());

    // The update after the second shot: off to the right.
    thief.update(frameMs, frameDt);
    EXPECT_FALSE(thief.takeFireFlag());
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_TRUE(thief.isFacingRight());
    EXPECT_EQ(0, thief.getShotCount());
    EXPECT_EQ(1000.0, thief.getX());
    thief.update(frameMs, frameDt);
    EXPECT_DOUBLE_EQ(1000.0 + step, thief.getX());
    ASSERT_TRUE(runUntil(
        thief, [&] { return thief.isAsleep(); }, 400));
    EXPECT_EQ(CS::AsleepRight, thief.getState());
    EXPECT_LT(thief.getRight(), 2800.0);
    EXPECT_EQ(2, plays("gun.ogg"));
}

TEST_F(Thief2Test, APlayerMoreThanOnePixelAboveHisFeetIsNotNoticedUntilTheCountHasBegun) {
    Thief2& thief = loadThief();
    player().setPosition(800.0, 41.5, player().getZ());
    run(thief, 100);
    EXPECT_EQ(0, thief.getAlertTimer());
    player().setPosition(800.0, 41.0, player().getZ());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(30, thief.getAlertTimer());
    // Counting, nothing the player does stops it: up on a ledge, off the
    // screen.
    player().setPosition(800.0, 400.0, player().getZ());
    placeCamera(2500.0, 300.0);
    run(thief, 16);
    EXPECT_EQ(CS::AttackLeft, thief.getState());
    thief.update(frameMs, frameDt);
    EXPECT_TRUE(thief.takeFireFlag());
}

TEST_F(Thief2Test, HeNeverTurnsToThePlayer) {
    Thief2& thief = loadThief("2 0");
    // The player behind him, on screen.
    placePlayer(800.0, 40.0);
    run(thief, 17);
    EXPECT_EQ(CS::AttackRight, thief.getState());
    EXPECT_EQ(thief.findAnimation(CS::AttackRight), thief.getTexture());
    EXPECT_TRUE(thief.isFacingRight());
    run(thief, 7);
    EXPECT_EQ(CS::RunLeft, thief.getState());
}

TEST_F(Thief2Test, ABurstEndingWhileThePlayerDiesLeavesHimStandingWithNothingMoreToFire) {
    Thief2& thief = loadThief();
    run(thief, 18);
    ASSERT_TRUE(thief.takeFireFlag());
    // The player dying between the shots does not stop the second.
    player().die();
    run(thief, 5);
    EXPECT_TRUE(thief.takeFireFlag());
    EXPECT_EQ(2, thief.getShotCount());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_EQ(thief.findAnimation(CS::AttackLeft), thief.getTexture());
    EXPECT_EQ(2, thief.getShotCount());

    // He counts again (his count had ended at 0, the player is still on
    // screen and low enough), aims and finds the burst over.
    run(thief, 17);
    ASSERT_EQ(CS::AttackLeft, thief.getState());
    thief.update(frameMs, frameDt);
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_FALSE(thief.takeFireFlag());

    player().respawn();
    placePlayer(800.0, 40.0);
    run(thief, 17);
    thief.update(frameMs, frameDt);
    EXPECT_FALSE(thief.takeFireFlag());
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_EQ(2, plays("gun.ogg"));
}

TEST_F(Thief2Test, PutBackHomeAfterHisBurstHeFiresNoMore) {
    Thief2& thief = loadThief();
    run(thief, 24);
    ASSERT_TRUE(thief.takeFireFlag());
    ASSERT_EQ(CS::RunRight, thief.getState());
    ASSERT_TRUE(thief.hasFiredBurst());
    map().enter(900.0, 40.0, 0, 0, 0, 0, 0);
    ASSERT_EQ(CS::StandRight, thief.getState());
    run(thief, 30);
    EXPECT_FALSE(thief.takeFireFlag());
    EXPECT_EQ(CS::RunLeft, thief.getState());
    EXPECT_EQ(2, plays("gun.ogg"));
}

TEST_F(Thief2Test, PutBackHomeAfterHisBurstThenSavedAndLoadedHeFiresNoMore) {
    Thief2& thief = loadThief();
    run(thief, 24);
    ASSERT_EQ(CS::RunRight, thief.getState());
    map().enter(900.0, 40.0, 0, 0, 0, 0, 0);
    ASSERT_EQ(CS::StandRight, thief.getState());
    const std::string block = blockOf(thief);

    Thief2& loaded = loadThief();
    std::istringstream in(contentOf(block));
    ASSERT_EQ(0, loaded.read(in)) << log.text();
    EXPECT_TRUE(loaded.hasFiredBurst());
    const int shots = plays("gun.ogg");
    run(loaded, 30);
    EXPECT_FALSE(loaded.takeFireFlag());
    EXPECT_EQ(CS::RunLeft, loaded.getState());
    EXPECT_EQ(shots, plays("gun.ogg"));
}

TEST_F(Thief2Test, HiddenHeStillShootsAndRunsButIsNotDrawn) {
    Thief2& thief = loadThief();
    thief.setVisible(false);
    run(thief, 18);
    EXPECT_TRUE(thief.takeFireFlag());
    run(thief, 6);
    EXPECT_EQ(CS::RunRight, thief.getState());
    thief.draw();
}

// ------------------------------------------------------------ through the map's frame

using ThiefFrameTest = CreatureWorld;

TEST_F(ThiefFrameTest, TheNoteShowsAsTheHintAndTheSwitchShowsTheArmedThief) {
    load(thief1Level(7), 3200);
    placePlayer(800.0, 40.0);
    Thief1& thief = character<Thief1>(1);
    Thief3& armed = character<Thief3>(0);
    ASSERT_TRUE(world->stepUntil([&] { return map().isShowingHint(); }, 40));
    EXPECT_EQ(17, world->frame());
    Hint* note = map().getHint();
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(note, map().getPopups().back().get());
    // The map stands still while the note shows.
    world->steps(10);
    EXPECT_EQ(CS::StandLeft, thief.getState());
    EXPECT_FALSE(armed.isVisible());

    map().dismissHint('x');
    world->step();
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_TRUE(armed.isVisible());
    world->steps(5);
    EXPECT_TRUE(armed.harmsOnContact());
    EXPECT_FALSE(map().isShowingHint());
    EXPECT_EQ(1, plays("switch.ogg"));
}

TEST_F(ThiefFrameTest, TheTwoShotsBecomeBulletsFromHisLeadingEdge) {
    load(floorAt(0, 3200, 40) + characterRecord("22 1000 40 1 1 200 2800 9 -1"), 3200);
    world->setRestartOnDeath(false);
    placePlayer(600.0, 40.0);
    Thief2& thief = character<Thief2>();
    ASSERT_TRUE(world->stepUntil([&] { return !map().getProjectiles().empty(); }, 40));
    const Projectile& first = *map().getProjectiles().front();
    EXPECT_NEAR(thief.getLeft(), first.getX(), 420.0 * 0.03 + 1e-9);
    EXPECT_EQ(thief.getY() + 63.0, first.getY());
    ASSERT_TRUE(world->stepUntil([&] { return map().getProjectiles().size() == 2; }, 10));
    world->steps(20);
    EXPECT_EQ(CS::RunRight, thief.getState());
    EXPECT_EQ(2, plays("gun.ogg"));
}
