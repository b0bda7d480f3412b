// The turret: its fire timer and one-shot fire flag, the shot's sound only
// on screen, switching off and on by its visible flag, and the states it
// has no step for.

#include <gtest/gtest.h>

#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Turret.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

class TurretTest : public CreatureWorld {
protected:
    // A map 3200 px wide with a turret at (300, 300) whose record gives
    // `fields` after the position; the camera near it unless told otherwise.
    Turret& loadTurret(const std::string& fields, bool onScreen = true) {
        load(characterRecord("11 300 300 " + fields), 3200);
        placePlayer(onScreen ? 400.0 : 2800.0, 40.0);
        placeCamera(onScreen ? 400.0 : 2800.0, 300.0);
        return character<Turret>();
    }
    static bool shows(const Turret& turret, int state) {
        return turret.getTexture() == turret.findAnimation(state);
    }
};

TEST_F(TurretTest, ATimerStartOf3000FiresOnTheSecondUpdateAndThenEvery3000MsAndAFrame) {
    Turret& turret = loadTurret("15 0 3000 9 -1");
    turret.update(frameMs, frameDt);
    EXPECT_EQ(3030, turret.getFireTimer());
    EXPECT_FALSE(turret.takeFireFlag());
    turret.update(frameMs, frameDt);
    EXPECT_EQ(0, turret.getFireTimer());
    EXPECT_EQ(1, plays("turret.ogg"));
    // The flag is taken once.
    EXPECT_TRUE(turret.takeFireFlag());
    EXPECT_FALSE(turret.takeFireFlag());

    // The next shot: the timer passes 3000 after 101 frames and fires on the
    // 102nd.
    for (int frame = 1; frame <= 101; ++frame) {
        turret.update(frameMs, frameDt);
        ASSERT_FALSE(turret.takeFireFlag()) << "frame " << frame;
    }
    EXPECT_EQ(3030, turret.getFireTimer());
    turret.update(frameMs, frameDt);
    EXPECT_TRUE(turret.takeFireFlag());
    EXPECT_EQ(2, plays("turret.ogg"));
}

TEST_F(TurretTest, AFlagNotTakenStaysRaised) {
    Turret& turret = loadTurret("14 1 3001 9 -1");
    turret.update(frameMs, frameDt);
    run(turret, 10);
    EXPECT_TRUE(turret.takeFireFlag());
    EXPECT_FALSE(turret.takeFireFlag());
}

TEST_F(TurretTest, OffScreenItStillFiresButSilently) {
    Turret& turret = loadTurret("14 1 3001 9 -1", false);
    ASSERT_FALSE(turret.isOnScreen());
    turret.update(frameMs, frameDt);
    EXPECT_TRUE(turret.takeFireFlag());
    EXPECT_EQ(0, plays("turret.ogg"));
}

TEST_F(TurretTest, WithoutItsSoundItFiresSilently) {
    world->sounds().failLoad("turret.ogg");
    Turret& turret = loadTurret("15 0 3001 9 -1");
    turret.update(frameMs, frameDt);
    EXPECT_TRUE(turret.takeFireFlag());
    EXPECT_EQ(0, plays("turret.ogg"));
}

TEST_F(TurretTest, HiddenItIsOffWithItsTimerHeldAndShownItResumes) {
    // The level's 1000 ms counts in whole frames of 30 ms: 1020 (the first
    // shot on the 68th frame, as the levels were timed).
    Turret& turret = loadTurret("14 1 1000 9 -1");
    turret.update(frameMs, frameDt);
    ASSERT_EQ(1050, turret.getFireTimer());
    turret.setVisible(false);
    turret.update(frameMs, frameDt);
    EXPECT_EQ(CS::AsleepLeft, turret.getState());
    EXPECT_TRUE(turret.isAsleep());
    EXPECT_TRUE(shows(turret, CS::AttackLeft));
    run(turret, 200);
    EXPECT_EQ(1050, turret.getFireTimer());
    EXPECT_FALSE(turret.takeFireFlag());

    turret.setVisible(true);
    turret.update(frameMs, frameDt);
    EXPECT_EQ(CS::AttackLeft, turret.getState());
    EXPECT_EQ(1080, turret.getFireTimer());
}

TEST_F(TurretTest, ARecordThatStartsItOffFacingRightShowsTheRightPicture) {
    Turret& turret = loadTurret("42 0 0 9 -1");
    // Hidden, it stays off.
    turret.setVisible(false);
    turret.update(frameMs, frameDt);
    EXPECT_EQ(CS::AsleepRight, turret.getState());
    EXPECT_TRUE(shows(turret, CS::AttackRight));
    turret.setVisible(true);
    turret.update(frameMs, frameDt);
    EXPECT_EQ(CS::AttackRight, turret.getState());
}

TEST_F(TurretTest, AStateOtherThanOnOrOffLeavesItIdle) {
    Turret& turret = loadTurret("1 1 5000 9 -1");
    EXPECT_EQ(nullptr, turret.getTexture());
    run(turret, 200);
    EXPECT_EQ(CS::StandLeft, turret.getState());
    EXPECT_FALSE(turret.takeFireFlag());
    EXPECT_EQ(5000, turret.getFireTimer());
    turret.draw();
}

TEST_F(TurretTest, ZeroTimeDoesNotCount) {
    // The level's 100 ms counts as 120 (whole frames of 30 ms).
    Turret& turret = loadTurret("15 0 100 9 -1");
    run(turret, 50, 0);
    EXPECT_EQ(120, turret.getFireTimer());
    EXPECT_FALSE(turret.takeFireFlag());
}
