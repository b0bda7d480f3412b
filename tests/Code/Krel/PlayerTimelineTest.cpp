// The hero's per-frame machine run with a fixed frame step, as the map runs
// it: the projectile request is taken at the start of a frame, then the
// player's update runs. Every timeline runs at 17 ms and at 30 ms a frame.

#include <algorithm>
#include <cmath>
#include <set>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "tests/Code/Krel/PlayerFixture.h"

namespace {

// Updates a picture of `frameMs` per frame needs, from frame 0, to reach
// frame `frame` (the advance adds one frame at most per update).
int updatesToFrame(int frame, int frameMs, int stepMs) {
    // Rounds up, since the frame is reached by the first update whose total time is enough. Frame
    // 1 at 50 ms a picture takes (50 + 16) / 17 = 3 updates of 17 ms, or (50 + 29) / 30 = 2 of 30
    // ms. Many tests add 1 because the state changes in the update after the picture was reached.
    return (frame * frameMs + stepMs - 1) / stepMs;
}

// The parameter is the length of a frame in milliseconds. Expected frame numbers are computed from
// it, so the same timeline must hold at both steps.
class PlayerTimeline : public PlayerFixture, public ::testing::WithParamInterface<int> {
protected:
    int ms() const { return GetParam(); }
    double dt() const { return GetParam() / 1000.0; }

    // Runs frames until the condition holds; the number of frames run, or
    // -1 after `limit` frames.
    template <class Condition>
    int runUntil(Condition condition, int limit = 100000) {
        // Runs a frame before it looks, so the result is at least 1 even if the condition held
        // already.
        for (int i = 1; i <= limit; ++i) {
            step(ms());
            if (condition()) {
                return i;
            }
        }
        // Callers that drop the result notice a timeout through their next check, which finds the
        // hero in the wrong state.
        return -1;
    }

    // Writes the thirty idle pictures, so that the picture shown can be told
    // by its file, and puts the hero low enough in the view for the pictures
    // above him.
    void writeIdlePictures() {
        // At this height his top is at -100, well below the limit where the picture moves under
        // him and the file with "_2" is used.
        player().setPosition(0.0, -200.0, -41.0);
        for (int i = 1; i <= 15; ++i) {
            char name[32];
            for (const char* pattern : {"idle%02d.pcx", "idle%02d_2.pcx"}) {
                std::snprintf(name, sizeof name, pattern, i);
                ASSERT_TRUE(writePcx(texturePath(name), 4, 4, [](int, int) {
                    return Rgba{200, 200, 0, 255};
                }));
            }
        }
    }

    // The file of the idle picture on screen; empty when none.
    std::string idleFile() {
        // Tells three cases apart: no picture gives an empty string, a picture whose file did not
        // load gives "(no image)", and otherwise the bare file name is returned.
        const GphRect* picture = player().getIdlePicture();
        if (picture == nullptr || picture->getTexture() == nullptr) {
            return std::string();
        }
        const GphTexture* frame = picture->getTexture()->getCurrentTexture();
        if (frame == nullptr || frame->getImage() == nullptr) {
            return "(no image)";
        }
        const std::string& path = frame->getImage()->getFileName();
        return path.substr(path.rfind('/') + 1);
    }

    // Stands still until the next idle picture appears; its file.
    std::string nextIdlePicture() {
        // A picture already on screen has to go first; otherwise the second wait would end after
        // one frame with the same picture.
        if (player().getIdlePicture() != nullptr) {
            runUntil([&] { return player().getIdlePicture() == nullptr; });
        }
        runUntil([&] { return player().getIdlePicture() != nullptr; });
        return idleFile();
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Steps, PlayerTimeline, ::testing::Values(17, 30),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "ms";
                         });

// ------------------------------------------------------------ hand throw

TEST_P(PlayerTimeline, handThrowChargesThenReleasesAtItsSecondFrame) {
    Player& p = player();
    p.onCharDown(' ');
    double x = 0.0;
    double y = 0.0;
    // The charge grows with the time held as it did frame by frame in 30 ms
    // frames: across from 210 px/s after the first 30 ms, 840 px/s each
    // second; up 1050 px/s each second from the start.
    for (int i = 0; i < 10; ++i) {
        step(ms());
        // The first 30 ms add nothing across. At 17 ms the first frame gives 210 and the second,
        // at 34 ms, 210 + 840 * 0.004 = 213.36. After ten frames of 30 ms the speeds are 436.8
        // across and 315 up.
        const double held = (i + 1) * ms() / 1000.0;
        x = std::min(210.0 + 840.0 * std::max(held - 0.03, 0.0), 638.4);
        y = std::min(1050.0 * held, 630.0);
        ASSERT_NEAR(p.getThrowVelocityX(), x, 1e-9);
        ASSERT_NEAR(p.getThrowVelocityY(), y, 1e-9);
        // Charging holds the first throw picture; the state stays.
        ASSERT_TRUE(shows(CS::ThrowRight));
        ASSERT_EQ(shown()->getCurrentFrame(), 0u);
        ASSERT_EQ(p.getState(), CS::StandRight);
        ASSERT_TRUE(p.isThrowing());
    }
    EXPECT_TRUE(p.isThrowMeterShown());
    p.setPosition(100.0, 50.0, -41.0);
    p.drawThrowMeter();
    // The bar is 92 long for the 420 px/s between the slowest throw and the top. At 30 ms a frame,
    // (436.8 - 210) / 420 * 92 = 49.68. It grows from a fixed left edge 46 left of the hero, so
    // its centre moves by half its length.
    const double fill = (x - 210.0) / 420.0 * 92.0;
    EXPECT_NEAR(p.getThrowMeterFill()->getLength(), fill, 1e-9);
    EXPECT_NEAR(p.getThrowMeterFill()->getPosition()->x(), 100.0 - 46.0 + fill / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.getThrowMeterFill()->getPosition()->y(), 40.0);

    p.onCharUp(' ');
    EXPECT_EQ(p.getState(), CS::ThrowRight);
    m_recorder->clearCalls();
    // The grenade leaves one update after picture 1 is reached: update 4 at 17 ms, 3 at 30 ms. The
    // throw ends one update after picture 5, at update 16 or 10.
    const int release = updatesToFrame(1, 50, ms()) + 1;
    const int end = updatesToFrame(5, 50, ms()) + 1;
    for (int i = 1; i <= end; ++i) {
        step(ms());
        SCOPED_TRACE(i);
        ASSERT_EQ(p.getGrenades(), i < release ? 5 : 4);
        ASSERT_EQ(played().size(), i < release ? 0u : 1u);
        ASSERT_EQ(p.getState(), i < end ? CS::ThrowRight : CS::StandRight);
        // The speed must outlast the release, because the map takes the request only at the start
        // of the following frame.
        if (i < end) {
            ASSERT_NEAR(p.getThrowVelocityX(), x, 1e-9);
        }
    }
    EXPECT_EQ(played(), std::vector<std::string>{"throw.ogg"});
    EXPECT_EQ(m_requests, 1);
    EXPECT_TRUE(shows(CS::StandRight));
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    EXPECT_FALSE(p.isThrowMeterShown());
    EXPECT_FALSE(p.isThrowing());

    // The next throw releases its own grenade.
    p.onCharDown(' ');
    step(ms());
    p.onCharUp(' ');
    runUntil([&] { return p.getState() == CS::StandRight; });
    // One frame past the end, so that a request raised by the last update would be counted too.
    step(ms());
    EXPECT_EQ(m_requests, 2);
    EXPECT_EQ(p.getGrenades(), 3);
}

TEST_P(PlayerTimeline, chargeStopsGrowingAtTheFirstValuePastTheTop) {
    Player& p = player();
    p.faceLeft();
    p.onCharDown(' ');
    // Nearly two seconds at either step, far longer than the charge can grow. Each 30 ms adds 25.2
    // across: the 16th growth gives 613.2, still under 630, and the 17th gives 638.4, where it
    // stops.
    steps(ms(), 2000 / ms());
    // Where 30 ms frames stopped it, whatever the step: across at the 17th
    // growth past 210, up at 630.
    EXPECT_NEAR(p.getThrowVelocityX(), -(210.0 + 17 * 25.2), 1e-9);
    EXPECT_NEAR(p.getThrowVelocityY(), 630.0, 1e-9);
    EXPECT_TRUE(shows(CS::ThrowLeft));
}

// The lower end of the charge: 210 across is the starting value, and the upward part is 1050 *
// 0.03 = 31.5.
TEST_F(PlayerFixture, oneChargedFrameOf30MsGivesTheSlowestThrow) {
    player().onCharDown(' ');
    step(30);
    EXPECT_DOUBLE_EQ(player().getThrowVelocityX(), 210.0);
    EXPECT_DOUBLE_EQ(player().getThrowVelocityY(), 31.5);
}

TEST_P(PlayerTimeline, throwWithoutGrenadesPlaysWithoutAGrenade) {
    Player& p = player();
    // With no grenades the animation keeps its full length, but there is no meter, sound or
    // request, and the count must not drop below 0.
    p.setGrenades(0);
    p.onCharDown(' ');
    steps(ms(), 5);
    EXPECT_FALSE(p.isThrowMeterShown());
    p.onCharUp(' ');
    const int frames = runUntil([&] { return p.getState() == CS::StandRight; });
    EXPECT_EQ(frames, updatesToFrame(5, 50, ms()) + 1);
    step(ms());
    EXPECT_EQ(m_requests, 0);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(p.getGrenades(), 0);
}

TEST_P(PlayerTimeline, fireAgainInTheLastThrowFrameStartsANewCharge) {
    Player& p = player();
    p.onCharDown(' ');
    step(ms());
    p.onCharUp(' ');
    // Stops on the last picture with the throw still running; the next update is the one that ends
    // it.
    steps(ms(), updatesToFrame(5, 50, ms()));
    ASSERT_EQ(p.getState(), CS::ThrowRight);
    ASSERT_EQ(shown()->getCurrentFrame(), 5u);
    // The press comes just before that update, so the old throw ends and the new charge begins in
    // the same frame.
    p.onCharDown(' ');
    step(ms());
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::ThrowRight));
    EXPECT_EQ(shown()->getCurrentFrame(), 0u);
    // The frame that ends the old throw clears its speed and adds no charge yet. The next frame is
    // the first of the new charge and gives the starting 210.
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    step(ms());
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 210.0);
    p.onCharUp(' ');
    runUntil([&] { return p.getState() == CS::StandRight; });
    step(ms());
    EXPECT_EQ(m_requests, 2);
}

// The turn at the end of a throw: the opposite direction held turns the
// hero round.
TEST_P(PlayerTimeline, throwEndsFacingTheHeldDirection) {
    Player& p = player();
    p.onCharDown(' ');
    step(ms());
    // While fire is held, left is only noted and the facing stays. The turn waits for the end of
    // the throw, as a throw in progress keeps its side.
    p.onKeyDown(SK_LEFT);
    EXPECT_FALSE(p.isFacingLeft());
    p.onCharUp(' ');
    // Waits for the throw state to end, whichever stand follows; waiting for CS::StandRight would
    // run to the limit, as he ends facing left.
    runUntil([&] { return p.getState() != CS::ThrowRight; });
    EXPECT_EQ(p.getState(), CS::StandLeft);
    EXPECT_TRUE(p.isFacingLeft());
    EXPECT_TRUE(shows(CS::StandLeft));
}

// Fire pressed and released between two frames: the throw still plays to
// its end instead of holding the hero in the throw state.
TEST_P(PlayerTimeline, aTapBetweenTwoFramesStillEndsTheThrow) {
    Player& p = player();
    // With no update between press and release, the machine never showed the charge picture, so
    // the release itself has to prepare the animation.
    p.onCharDown(' ');
    p.onCharUp(' ');
    ASSERT_EQ(p.getState(), CS::ThrowRight);
    // The low limit makes a hero stuck in the throw fail quickly with -1 instead of running 100000
    // frames.
    const int frames = runUntil([&] { return p.getState() == CS::StandRight; }, 200);
    EXPECT_EQ(frames, updatesToFrame(5, 50, ms()) + 1);
    EXPECT_FALSE(p.isThrowing());
}

// A tap after an earlier throw: the throw animation starts again from its
// first picture instead of ending at once where the last throw stopped.
TEST_P(PlayerTimeline, everyTapPlaysTheWholeThrow) {
    Player& p = player();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        p.onCharDown(' ');
        p.onCharUp(' ');
        ASSERT_EQ(p.getState(), CS::ThrowRight);
        // The second round is the real check: the animation stopped at its last picture in the
        // first round, and without a rewind this count would be far smaller.
        const int frames = runUntil([&] { return p.getState() == CS::StandRight; }, 200);
        EXPECT_EQ(frames, updatesToFrame(5, 50, ms()) + 1);
        step(ms());
        EXPECT_EQ(m_requests, round);
        EXPECT_EQ(p.getGrenades(), 5 - round);
    }
}

// ---------------------------------------------------------- launcher shot

TEST_P(PlayerTimeline, launcherShotRecoilsThenStands) {
    Player& p = player();
    p.setArmed(true);
    p.setGrenades(3);
    p.onCharDown(' ');
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 630.0);
    // step() takes the request made by the press and then runs the update that starts the shot, so
    // the request, the used grenade and the sound all fall in this one frame.
    step(ms());
    EXPECT_EQ(m_requests, 1);
    EXPECT_EQ(p.getState(), CS::AttackRight);
    EXPECT_EQ(p.getGrenades(), 2);
    EXPECT_FALSE(p.isFireHeld());
    EXPECT_EQ(played(), std::vector<std::string>{"grenadelaunchershoot.ogg"});

    // The first part ends with picture 2, at frame 30 of 17 ms or 17 of 30 ms. The whole shot ends
    // at frame 75 or 43. The loop starts at 2 because the frame above was number 1.
    const int firstPartEnds = updatesToFrame(2, 250, ms());
    const int end = updatesToFrame(5, 250, ms()) + 1;
    for (int i = 2; i <= end; ++i) {
        SCOPED_TRACE(i);
        // Keys are ignored during the first part.
        if (i <= firstPartEnds) {
            // Sent before the step, so in the last round of the first part the keys still meet
            // picture 1 and are ignored.
            p.onKeyDown(SK_LEFT);
            p.onCharDown(' ');
            ASSERT_FALSE(p.isLeftHeld());
        }
        step(ms());
        ASSERT_EQ(p.isShooting(), i < firstPartEnds);
        ASSERT_EQ(p.getState(), i < end ? CS::AttackRight : CS::StandRight);
    }
    EXPECT_TRUE(shows(CS::ArmedStandRight));
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    EXPECT_EQ(m_requests, 1);
    EXPECT_EQ(p.getGrenades(), 2);
    EXPECT_FALSE(p.isThrowMeterShown());
}

TEST_P(PlayerTimeline, aDirectionAfterTheFirstPartEndsTheShot) {
    Player& p = player();
    p.setArmed(true);
    p.onCharDown(' ');
    steps(ms(), updatesToFrame(2, 250, ms()));
    ASSERT_FALSE(p.isShooting());
    ASSERT_EQ(p.getState(), CS::AttackRight);
    // The handler only ends the shot and leaves the hero in the right-hand stand; the run to the
    // left begins with the next update.
    p.onKeyDown(SK_LEFT);
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    step(ms());
    EXPECT_EQ(p.getState(), CS::RunLeft);
    EXPECT_TRUE(shows(CS::ArmedRunLeft));
}

TEST_P(PlayerTimeline, armedShotInAJumpClearsTheJump) {
    Player& p = player();
    p.setArmed(true);
    p.onKeyDown(SK_CTRL);
    p.setVerticalSpeed(700.0);
    p.startJump();
    p.onCharDown(' ');
    // The shot takes the place of the jump: isJumping() is false afterwards although nothing
    // called land().
    step(ms());
    EXPECT_EQ(p.getState(), CS::AttackRight);
    EXPECT_FALSE(p.isJumping());
    EXPECT_EQ(m_requests, 1);
}

TEST_P(PlayerTimeline, armedWithoutGrenadesFiresNothing) {
    Player& p = player();
    p.setArmed(true);
    p.setGrenades(0);
    p.onCharDown(' ');
    steps(ms(), 3);
    EXPECT_EQ(p.getState(), CS::StandRight);
    // The press is used up even without a shell, so the hero does not stay in a charge.
    EXPECT_FALSE(p.isFireHeld());
    EXPECT_EQ(m_requests, 0);
    EXPECT_TRUE(played().empty());
}

// Fire let go before the machine saw the press: the shell requested at the
// press goes with its shot; no hand throw adds a second one.
TEST_P(PlayerTimeline, anArmedTapFiresOneShellWithItsShot) {
    Player& p = player();
    p.setArmed(true);
    p.setGrenades(3);
    p.onCharDown(' ');
    // The release starts the shot by itself, which is why the grenade and the sound are checked
    // before a single frame has run. The request from the press is still waiting and is counted by
    // the first step below.
    p.onCharUp(' ');
    EXPECT_EQ(p.getState(), CS::AttackRight);
    EXPECT_FALSE(p.isFireHeld());
    EXPECT_EQ(p.getGrenades(), 2);
    EXPECT_EQ(played(), std::vector<std::string>{"grenadelaunchershoot.ogg"});
    steps(ms(), 2000 / ms());
    EXPECT_EQ(m_requests, 1);
    EXPECT_EQ(p.getGrenades(), 2);
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::ArmedStandRight));
    EXPECT_EQ(played(), std::vector<std::string>{"grenadelaunchershoot.ogg"});
}

TEST_P(PlayerTimeline, fireTappedDuringAFlipArmedFiresOneShell) {
    Player& p = player();
    p.setArmed(true);
    p.startFlipSwitch();
    step(ms());
    p.onKeyDown(SK_ALT);
    // The shell is taken in this frame while the flip goes on, so the shot has not begun yet. The
    // release then starts it and must not ask for another shell: 5 - 1 leaves 4.
    step(ms());
    EXPECT_EQ(m_requests, 1);
    ASSERT_EQ(p.getState(), CS::FlipSwitch);
    p.onKeyUp(SK_ALT);
    EXPECT_EQ(p.getState(), CS::AttackRight);
    steps(ms(), 2000 / ms());
    EXPECT_EQ(m_requests, 1);
    EXPECT_EQ(p.getGrenades(), 4);
    EXPECT_EQ(played(), std::vector<std::string>{"grenadelaunchershoot.ogg"});
}

// -------------------------------------------------------------- jump-throw

class PlayerJumpThrow : public PlayerTimeline {
protected:
    // In a jump facing right, fire pressed; the jump-throw starts.
    void startJumpThrow() {
        Player& p = player();
        p.onKeyDown(SK_CTRL);
        p.setVerticalSpeed(700.0);
        p.startJump();
        // Drops the sound of the ctrl jump, so that played() holds the throw alone.
        m_recorder->clearCalls();
        p.onCharDown(' ');
        step(ms());
        // An ASSERT in a helper leaves the helper only; the calling test goes on after it.
        ASSERT_EQ(p.getState(), CS::JumpThrowRight);
        // A throw in the air has a fixed speed and no charge: one frame gives 420 across and 315
        // up at either step, and fire is let go at once.
        ASSERT_DOUBLE_EQ(p.getThrowVelocityX(), 420.0);
        ASSERT_DOUBLE_EQ(p.getThrowVelocityY(), 315.0);
        ASSERT_FALSE(p.isFireHeld());
    }
};

// The derived fixture forms its own suite and needs its own list of steps; the one for
// PlayerTimeline does not cover it.
INSTANTIATE_TEST_SUITE_P(Steps, PlayerJumpThrow, ::testing::Values(17, 30),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "ms";
                         });

TEST_P(PlayerJumpThrow, releasesAtItsSecondFrameAndEndsInTheJump) {
    Player& p = player();
    startJumpThrow();
    const int release = updatesToFrame(1, 50, ms()) + 1;
    const int end = updatesToFrame(5, 50, ms()) + 1;
    // Begins at 2 because startJumpThrow() has already run the first frame of the throw.
    for (int i = 2; i <= end; ++i) {
        step(ms());
        SCOPED_TRACE(i);
        ASSERT_EQ(p.getGrenades(), i < release ? 5 : 4);
        ASSERT_EQ(p.getState(), i < end ? CS::JumpThrowRight : CS::JumpRight);
    }
    EXPECT_EQ(played(), std::vector<std::string>{"throw.ogg"});
    step(ms());
    EXPECT_EQ(m_requests, 1);
    EXPECT_TRUE(shows(CS::JumpRight));
    // With no direction held the jump shows its second picture. The next test holds left and gets
    // the first one, frame 0.
    EXPECT_EQ(shown()->getCurrentFrame(), 1u);
    EXPECT_FALSE(p.isFacingLeft());
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    // The throw's animation is back at its first picture, ready for the next throw in a jump.
    EXPECT_EQ(animation(CS::JumpThrowRight)->getCurrentFrame(), 0u);
}

TEST_P(PlayerJumpThrow, leftHeldTurnsTheJumpRound) {
    Player& p = player();
    startJumpThrow();
    p.onKeyDown(SK_LEFT);
    // The jump-throw keeps its side while it plays.
    step(ms());
    EXPECT_EQ(p.getState(), CS::JumpThrowRight);
    EXPECT_TRUE(shows(CS::JumpThrowRight));
    runUntil([&] { return p.getState() != CS::JumpThrowRight; });
    EXPECT_EQ(p.getState(), CS::JumpLeft);
    EXPECT_TRUE(p.isFacingLeft());
    EXPECT_TRUE(shows(CS::JumpLeft));
    EXPECT_EQ(shown()->getCurrentFrame(), 0u);
}

TEST_P(PlayerJumpThrow, aLandingDuringItEndsInAStand) {
    Player& p = player();
    startJumpThrow();
    // The throw is not cut off by the landing; what changes is the state it ends in, a stand
    // instead of the jump.
    p.land();
    p.setVerticalSpeed(0.0);
    runUntil([&] { return p.getState() != CS::JumpThrowRight; });
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::StandRight));
}

TEST_P(PlayerJumpThrow, releasingFireDuringItStartsNoHandThrow) {
    Player& p = player();
    startJumpThrow();
    p.onCharDown(' ');
    p.onCharUp(' ');
    EXPECT_EQ(p.getState(), CS::JumpThrowRight);
}

// ----------------------------------------------- running into a jump

// In the air the running stride goes on until it reaches one of the two
// pictures the jump repeats, then freezes into the jump picture.
TEST_P(PlayerTimeline, runningStrideFreezesIntoTheJump) {
    Player& p = player();
    p.onKeyDown(SK_RIGHT);
    GphAnimatedTexture* run = animation(CS::RunRight);
    // Picture 2 lies before picture 5, where the stride may freeze, so the hero must be seen to
    // run on in the air for a while.
    runUntil([&] { return run->getCurrentFrame() == 2; });
    ASSERT_EQ(p.getState(), CS::RunRight);
    p.onKeyDown(SK_CTRL);
    p.setVerticalSpeed(700.0);
    p.startJump();
    runUntil([&] { return p.getState() != CS::RunRight; }, 100);
    EXPECT_EQ(p.getState(), CS::JumpRight);
    EXPECT_TRUE(shows(CS::JumpRight));
    EXPECT_EQ(shown()->getCurrentFrame(), 0u);
    // The run animation stays where the stride stopped. That makes the later check for frame 0
    // meaningful, since the landing has to rewind it.
    EXPECT_EQ(run->getCurrentFrame(), 5u);
    // The jump picture is frozen from then on.
    steps(ms(), 20);
    EXPECT_EQ(p.getState(), CS::JumpRight);
    EXPECT_EQ(shown()->getCurrentFrame(), 0u);
    // Landing: the run starts again from its first stride.
    p.land();
    p.setVerticalSpeed(0.0);
    step(ms());
    EXPECT_EQ(p.getState(), CS::RunRight);
    EXPECT_TRUE(shows(CS::RunRight));
    EXPECT_EQ(run->getCurrentFrame(), 0u);
}

TEST_P(PlayerTimeline, strideAtItsTenthPictureFreezesIntoTheSecondJumpPicture) {
    Player& p = player();
    p.faceLeft();
    p.setArmed(true);
    p.onKeyDown(SK_LEFT);
    GphAnimatedTexture* run = animation(CS::ArmedRunLeft);
    // Picture 6 is already past the first freezing point at 5, so the stride has to run on to the
    // other one and ends in the second jump picture.
    runUntil([&] { return run->getCurrentFrame() == 6; });
    p.onKeyDown(SK_CTRL);
    p.setVerticalSpeed(700.0);
    p.startJump();
    runUntil([&] { return p.getState() != CS::RunLeft; }, 100);
    EXPECT_EQ(p.getState(), CS::JumpLeft);
    EXPECT_TRUE(shows(CS::ArmedJumpLeft));
    EXPECT_EQ(shown()->getCurrentFrame(), 1u);
    EXPECT_EQ(run->getCurrentFrame(), 0u);
}

TEST_P(PlayerTimeline, aJumpWithoutDirectionShowsTheSecondJumpPicture) {
    Player& p = player();
    p.onKeyDown(SK_CTRL);
    // The hero was standing, so there is no stride to finish and the jump picture appears in the
    // first frame.
    p.startJump();
    step(ms());
    EXPECT_EQ(p.getState(), CS::JumpRight);
    EXPECT_TRUE(shows(CS::JumpRight));
    EXPECT_EQ(shown()->getCurrentFrame(), 1u);
}

TEST_P(PlayerTimeline, fallStatesHoldTheFallPicture) {
    Player& p = player();
    p.setState(CS::FallRight);
    // A held direction may turn a falling hero but must not make him run.
    p.onKeyDown(SK_RIGHT);
    step(ms());
    EXPECT_EQ(p.getState(), CS::FallRight);
    EXPECT_TRUE(shows(CS::FallRight));
    p.onKeyDown(SK_LEFT);
    step(ms());
    EXPECT_EQ(p.getState(), CS::FallLeft);
    p.onKeyUp(SK_LEFT);
    p.setArmed(true);
    // Twenty seconds is longer than the 15 s after which a standing hero beeps, so the silence
    // checked below shows that a fall does not count as standing still.
    steps(ms(), 20000 / ms());
    EXPECT_EQ(p.getState(), CS::FallLeft);
    EXPECT_TRUE(shows(CS::ArmedFallLeft));
    EXPECT_TRUE(played().empty());
}

// ------------------------------------------------ switches, doors, looking

TEST_P(PlayerTimeline, flippingASwitchLastsOneLeverFrame) {
    Player& p = player();
    p.startFlipSwitch();
    // One lever picture of 250 ms and one more update: 16 frames at 17 ms, 10 at 30 ms.
    const int end = updatesToFrame(1, 250, ms()) + 1;
    for (int i = 1; i <= end; ++i) {
        step(ms());
        ASSERT_EQ(p.getState(), i < end ? CS::FlipSwitch : CS::StandRight) << i;
    }
    EXPECT_TRUE(shows(CS::StandRight));

    // Armed, the armed stand is the state for one frame.
    p.setArmed(true);
    p.startFlipSwitch();
    runUntil([&] { return p.getState() != CS::FlipSwitch; });
    EXPECT_EQ(p.getState(), CS::ArmedStandRight);
    step(ms());
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::ArmedStandRight));
}

TEST_P(PlayerTimeline, aFlipCutShortByADeathLeavesTheNextFlipWhole) {
    Player& p = player();
    p.startFlipSwitch();
    // Cuts the flip at the latest moment, when its next update would end it. If the animation were
    // not rewound, the second flip would last a single frame instead of 16 or 10.
    runUntil([&] { return animation(CS::FlipSwitch)->getCurrentFrame() == 1; });
    ASSERT_EQ(p.getState(), CS::FlipSwitch);
    p.die();
    step(ms());
    p.respawn();
    p.startFlipSwitch();
    const int frames = runUntil([&] { return p.getState() != CS::FlipSwitch; });
    EXPECT_EQ(frames, updatesToFrame(1, 250, ms()) + 1);
}

TEST_P(PlayerTimeline, walkingIntoADoorShowsTheMoveBack) {
    Player& p = player();
    // Gathers 850 or 1500 ms of idle time first, so that the 0 below shows it was cleared.
    steps(ms(), 50);
    p.startMoveBack();
    step(ms());
    EXPECT_TRUE(shows(CS::MoveBack));
    EXPECT_EQ(p.getIdleMs(), 0);
    p.stand();
    step(ms());
    EXPECT_TRUE(shows(CS::StandRight));
}

TEST_P(PlayerTimeline, lookingKeepsTheState) {
    Player& p = player();
    p.onKeyDown(SK_UP);
    step(ms());
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::LookUpRight));
    p.onKeyUp(SK_UP);
    p.setArmed(true);
    // Turns the facing but not the state. The picture follows the facing, the weapon and the held
    // key, while the state still says CS::StandRight.
    p.faceLeft();
    p.onKeyDown(SK_DOWN);
    step(ms());
    EXPECT_TRUE(shows(CS::ArmedLookDownLeft));
    EXPECT_EQ(p.getState(), CS::StandRight);
    // An idle state turns into the stand.
    p.setState(CS::IdleLeft);
    step(ms());
    EXPECT_EQ(p.getState(), CS::StandLeft);
}

// ------------------------------------------------------------------ dying

TEST_P(PlayerTimeline, theDyingPictureHoldsUntilTheRespawn) {
    Player& p = player();
    p.setPosition(50.0, 60.0, -41.0);
    p.onKeyDown(SK_LEFT);
    step(ms());
    p.die();
    p.setVerticalSpeed(630.0);
    for (int i = 0; i < 3000 / ms(); ++i) {
        // Pressed again before each frame, so no moment of the dying can let a key through. A step
        // follows each press, so the idle time of 0 at the end means that dying frames add
        // nothing.
        p.onKeyDown(SK_RIGHT);
        p.onCharDown(' ');
        step(ms());
        ASSERT_EQ(p.getState(), CS::DyingLeft);
        ASSERT_TRUE(shows(CS::DyingLeft));
        ASSERT_FALSE(p.isRightHeld());
        ASSERT_FALSE(p.isFireHeld());
    }
    EXPECT_EQ(m_requests, 0);
    EXPECT_EQ(p.getIdleMs(), 0);
    // The hero comes back where he died and on the side he faced, with the stand already shown
    // before another frame runs.
    p.respawn();
    EXPECT_EQ(p.getState(), CS::StandLeft);
    EXPECT_TRUE(shows(CS::StandLeft));
    EXPECT_DOUBLE_EQ(p.getX(), 50.0);
}

// ------------------------------------------------------- beep and idle

TEST_P(PlayerTimeline, standingStillBeepsAfterFifteenSeconds) {
    Player& p = player();
    // The time has to pass 15000 ms, not just reach it. At 30 ms, frame 500 gives exactly 15000
    // and stays silent, and frame 501 beeps; at 17 ms it is frame 883 with 15011 ms.
    const int beep = 15000 / ms() + 1;
    for (int i = 1; i < beep; ++i) {
        step(ms());
    }
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_LE(p.getIdleMs(), 15000);
    EXPECT_TRUE(played().empty());
    step(ms());
    EXPECT_EQ(p.getState(), CS::BeepRight);
    EXPECT_EQ(played(), std::vector<std::string>{"beep.ogg"});

    // The second beep on reaching frame 2; the idle picture on frame 4.
    const int secondBeep = updatesToFrame(2, 250, ms());
    const int idle = updatesToFrame(4, 250, ms());
    for (int i = 1; i <= idle; ++i) {
        step(ms());
        SCOPED_TRACE(i);
        ASSERT_EQ(played().size(), i < secondBeep ? 1u : 2u);
        ASSERT_EQ(p.getState(), i < idle ? CS::BeepRight : CS::IdleRight);
        ASSERT_EQ(p.getIdlePicture() != nullptr, i >= idle);
    }
    // The idle picture stays while the idle animation shows its first frame.
    const int back = updatesToFrame(1, 12000, ms());
    for (int i = 1; i <= back; ++i) {
        step(ms());
        ASSERT_EQ(p.getState(), i < back ? CS::IdleRight : CS::StandRight) << i;
    }
    EXPECT_EQ(p.getIdlePicture(), nullptr);
    EXPECT_EQ(p.getIdleMs(), 0);
    EXPECT_TRUE(shows(CS::StandRight));
    EXPECT_EQ(played().size(), 2u);
}

TEST_P(PlayerTimeline, movingArmedOrFallingNeverBeeps) {
    Player& p = player();
    for (int i = 0; i < 20000 / ms(); ++i) {
        // The hero moves in every other frame, so his idle time never gets far although the test
        // runs longer than the 15 s limit.
        p.setVelocity(i % 2 == 0 ? 0.0 : 0.5, 0.0);
        step(ms());
    }
    EXPECT_EQ(p.getState(), CS::StandRight);
    p.setVelocity(0.0, 0.0);
    // Standing still again for twenty seconds, now with the weapon as the only thing that holds
    // the beep back.
    p.setArmed(true);
    steps(ms(), 20000 / ms());
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::ArmedStandRight));
    p.setArmed(false);
    p.setState(CS::FallRight);
    steps(ms(), 20000 / ms());
    EXPECT_EQ(p.getState(), CS::FallRight);
    EXPECT_TRUE(played().empty());
}

TEST_P(PlayerTimeline, duringTheBeepInputLeavesItAndAReleaseAloneDoesNot) {
    Player& p = player();
    runUntil([&] { return p.getState() == CS::BeepRight; });
    // A release alone is no input for this purpose, so the beep goes on.
    p.onKeyUp(SK_LEFT);
    step(ms());
    EXPECT_EQ(p.getState(), CS::BeepRight);
    // Fire held: the charge picture shows, the state stays the beep.
    p.onCharDown(' ');
    step(ms());
    EXPECT_EQ(p.getState(), CS::BeepRight);
    EXPECT_TRUE(shows(CS::ThrowRight));
    p.onCharUp(' ');
    EXPECT_EQ(p.getState(), CS::ThrowRight);
    runUntil([&] { return p.getState() == CS::StandRight; });

    runUntil([&] { return p.getState() == CS::BeepRight; });
    // Picture 3 lies after the second beep and before the idle picture at 4, so the key cuts the
    // beep late.
    runUntil([&] { return animation(CS::BeepRight)->getCurrentFrame() == 3; });
    p.onKeyDown(SK_RIGHT);
    step(ms());
    EXPECT_EQ(p.getState(), CS::RunRight);

    // A beep cut short starts again from its first picture.
    p.onKeyUp(SK_RIGHT);
    m_recorder->clearCalls();
    runUntil([&] { return p.getState() == CS::BeepRight; });
    // Without a rewind the animation would still be at picture 3 and would pass over the second
    // beep, which the two sounds checked below would miss.
    EXPECT_EQ(animation(CS::BeepRight)->getCurrentFrame(), 0u);
    runUntil([&] { return p.getState() == CS::IdleRight; });
    EXPECT_EQ(played(), (std::vector<std::string>{"beep.ogg", "beep.ogg"}));
}

// An idle picture taken away half-way by a key does not shorten the next.
TEST_P(PlayerTimeline, everyIdlePictureStaysItsWholeTime) {
    Player& p = player();
    runUntil([&] { return p.getIdlePicture() != nullptr; });
    // About half of the 12 s, so that time left over from the first picture would visibly shorten
    // the second.
    steps(ms(), 6000 / ms());
    ASSERT_EQ(p.getState(), CS::IdleRight);
    p.onKeyDown(SK_RIGHT);
    step(ms());
    p.onKeyUp(SK_RIGHT);
    runUntil([&] { return p.getIdlePicture() != nullptr; });
    const int frames = runUntil([&] { return p.getIdlePicture() == nullptr; });
    EXPECT_EQ(frames, updatesToFrame(1, 12000, ms()));
}

TEST_P(PlayerTimeline, everyIdlePictureShowsOnceInACycle) {
    writeIdlePictures();
    Player& p = player();
    std::vector<std::string> shownFiles;
    // Fifteen pictures make one cycle; the sixteenth is the first of the next.
    for (int i = 0; i < 16; ++i) {
        shownFiles.push_back(nextIdlePicture());
    }
    EXPECT_EQ(shownFiles[0], "idle01.pcx");
    // A set drops duplicates, so it holds fifteen names only if no picture came twice.
    const std::set<std::string> cycle(shownFiles.begin(), shownFiles.begin() + 15);
    EXPECT_EQ(cycle.size(), 15u);
    for (const std::string& file : cycle) {
        // "idle01.pcx" has 10 characters and "idle01_2.pcx" has 12, so this also proves that each
        // picture was the one for above the hero.
        EXPECT_EQ(file.size(), 10u) << file;
    }
    // The set refills: the next cycle starts with picture 1 again.
    EXPECT_EQ(shownFiles[15], "idle01.pcx");
    EXPECT_EQ(p.getState(), CS::IdleRight);
}

// However the random source runs, the choice takes one of the pictures not
// shown yet and ends.
TEST_P(PlayerTimeline, idlePictureChoiceEndsWithAnyRandomSource) {
    writeIdlePictures();
    // A source stuck at 0 would pick the same picture for ever if the choice were simply repeated
    // until it found a new one. The pictures must come in order from 1 to 15 instead.
    Random::script(std::vector<int>(100, 0));
    std::vector<std::string> shownFiles;
    for (int i = 0; i < 15; ++i) {
        shownFiles.push_back(nextIdlePicture());
    }
    for (int i = 0; i < 15; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "idle%02d.pcx", i + 1);
        EXPECT_EQ(shownFiles[static_cast<std::size_t>(i)], name);
    }
    // The same at the other end of the range. The fifteen pictures above have used up the set, so
    // this cycle starts at picture 1.
    Random::script(std::vector<int>(100, 32767));
    const std::string first = nextIdlePicture();
    const std::string second = nextIdlePicture();
    EXPECT_EQ(first, "idle01.pcx");
    EXPECT_NE(second, first);
}

TEST_P(PlayerTimeline, aKeyPressStartsTheCycleAgainAtPictureOne) {
    writeIdlePictures();
    Player& p = player();
    EXPECT_EQ(nextIdlePicture(), "idle01.pcx");
    EXPECT_NE(nextIdlePicture(), "idle01.pcx");
    ASSERT_NE(p.getIdlePicture(), nullptr);
    // Tab does nothing for a hero who holds no fire, yet it takes the picture away at once and
    // forgets which ones were shown, though thirteen were still to come.
    p.onKeyDown(SK_TAB);
    EXPECT_EQ(p.getIdlePicture(), nullptr);
    EXPECT_EQ(nextIdlePicture(), "idle01.pcx");
}

TEST_P(PlayerTimeline, idlePictureGoesBelowTheHeroNearTheTopOfTheView) {
    writeIdlePictures();
    Player& p = player();
    GphCamera* camera = GphWindow::getInstance()->getCamera();
    ASSERT_NE(camera, nullptr);
    camera->setPosition(ShpCoord(0.0, 0.0, 0.0));
    // Top 200: the picture above would reach 405 > 300.
    p.setPosition(10.0, 100.0, -41.0);
    EXPECT_EQ(nextIdlePicture(), "idle01_2.pcx");
    EXPECT_DOUBLE_EQ(p.getIdlePicture()->getPosition()->y(), -5.0);
    EXPECT_DOUBLE_EQ(p.getIdlePicture()->getPosition()->x(), 10.0);
    EXPECT_DOUBLE_EQ(p.getIdlePicture()->getPosition()->z(), -12.0);
    // Top 95: the picture above reaches exactly 300 and stays above.
    p.setPosition(10.0, -5.0, -41.0);
    const std::string above = nextIdlePicture();
    EXPECT_EQ(above.find("_2"), std::string::npos);
    EXPECT_DOUBLE_EQ(p.getIdlePicture()->getPosition()->y(), 200.0);
}

TEST_F(PlayerFixture, resetIdleWithAndWithoutAPicture) {
    Player& p = player();
    p.resetIdle();
    p.resetIdle();
    EXPECT_EQ(p.getIdlePicture(), nullptr);
    // Ends after 501 frames to the beep and 34 more to the idle picture.
    while (p.getIdlePicture() == nullptr) {
        step(30);
    }
    p.drawIdlePicture();
    p.resetIdle();
    EXPECT_EQ(p.getIdlePicture(), nullptr);
    EXPECT_EQ(p.getIdleMs(), 0);
    // Drawing has to cope with no picture as well as with one; the call above covers the other
    // case.
    p.drawIdlePicture();
}
