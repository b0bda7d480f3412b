// The hero's counters, the actions the map update and the level call, the
// animation table and the sounds.

#include <iterator>
#include <map>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "tests/Code/Krel/PlayerFixture.h"

TEST_F(PlayerFixture, startsStandingRightWithThreeLivesAndFiveGrenades) {
    Player& p = player();
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::StandRight));
    EXPECT_EQ(p.getLives(), 3);
    EXPECT_EQ(p.getGrenades(), 5);
    EXPECT_EQ(p.getAnchor(), SpriteAnchorBottomMiddle);
    EXPECT_DOUBLE_EQ(p.getZ(), -41.0);
    p.setPosition(300.0, 200.0, -41.0);
    // The anchor is the bottom middle, so y is the feet and x the centre. With the hero at 300,
    // 200 the top lies 100 px above the feet, and the hit box reaches 25 px to either side of x.
    EXPECT_DOUBLE_EQ(p.getTop(), 300.0);
    EXPECT_DOUBLE_EQ(p.getHitLeft(), 275.0);
    EXPECT_DOUBLE_EQ(p.getHitRight(), 325.0);
}

TEST_F(PlayerFixture, theHundredthAppleGivesALife) {
    Player& p = player();
    p.setPosition(100.0, 50.0, -41.0);
    // One short of the bound: 99 apples must neither give a life nor make a sound, so the next
    // single apple is what triggers both.
    p.addApples(99);
    EXPECT_EQ(p.getLives(), 3);
    EXPECT_TRUE(played().empty());
    p.addApples(1);
    EXPECT_EQ(p.getLives(), 4);
    EXPECT_EQ(p.getApples(), 0);
    EXPECT_EQ(played(), std::vector<std::string>{"victory.ogg"});

    // A large batch still gives one life, and the count goes back to zero: the 50 apples above the
    // hundred are dropped, not carried over.
    p.addApples(150);
    EXPECT_EQ(p.getLives(), 5);
    EXPECT_EQ(p.getApples(), 0);
}

TEST_F(PlayerFixture, countersAddUpAndStopAtTheirBounds) {
    Player& p = player();
    p.addScore(500);
    p.addScore(250);
    EXPECT_EQ(p.getScore(), 750);
    p.setScore(10);
    EXPECT_EQ(p.getScore(), 10);
    p.addGrenades(3);
    EXPECT_EQ(p.getGrenades(), 8);
    p.setGrenades(0);
    // Taking a grenade from an empty stock leaves 0, whereas the lives below may go under zero.
    p.addGrenades(-1);
    EXPECT_EQ(p.getGrenades(), 0);
    p.addLife();
    p.loseLife();
    p.loseLife();
    EXPECT_EQ(p.getLives(), 2);
    p.setLives(0);
    // Lives have no lower bound at zero. Losing one at 0 gives -1, so callers can tell the last
    // life in play from none left.
    p.loseLife();
    EXPECT_EQ(p.getLives(), -1);

    // Increases stop at the bounds instead of overflowing an int.
    p.setScore(Player::kMaxScore - 10);
    p.addScore(5000);
    EXPECT_EQ(p.getScore(), Player::kMaxScore);
    p.setScore(0);
    p.addScore(2147483647);
    // The score is already above zero here, so adding the largest 32-bit int again would overflow
    // a plain int sum. The bound has to be applied without first forming that sum in an int.
    p.addScore(2147483647);
    EXPECT_EQ(p.getScore(), Player::kMaxScore);
    p.setGrenades(Player::kMaxGrenades);
    p.addGrenades(1);
    EXPECT_EQ(p.getGrenades(), Player::kMaxGrenades);
    p.setLives(Player::kMaxLives);
    p.addLife();
    EXPECT_EQ(p.getLives(), Player::kMaxLives);
    p.addApples(2147483647);  // the hundredth apple, at most one life
    EXPECT_EQ(p.getLives(), Player::kMaxLives);
    EXPECT_EQ(p.getApples(), 0);
}

TEST_F(PlayerFixture, velocityThatFlipsSignIsStoredAsZeroOnce) {
    Player& p = player();
    p.setVelocity(30.0, -4.0);
    EXPECT_DOUBLE_EQ(p.getVelocityX(), 30.0);
    // Both parts change sign against the stored pair: 30 to -50 and -4 to 2. The call stores zeros
    // instead, and since zero has no sign to flip, the same call repeated below is taken as given.
    p.setVelocity(-50.0, 2.0);
    EXPECT_DOUBLE_EQ(p.getVelocityX(), 0.0);
    EXPECT_DOUBLE_EQ(p.getVelocityY(), 0.0);
    p.setVelocity(-50.0, 2.0);
    EXPECT_DOUBLE_EQ(p.getVelocityX(), -50.0);
    EXPECT_DOUBLE_EQ(p.getVelocityY(), 2.0);
}

TEST_F(PlayerFixture, aThrowLeavesAtLeastAtTheSlowestThrowSpeed) {
    Player& p = player();
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    p.onCharDown(' ');
    p.update(1, 0.001);
    // After one millisecond of holding, the horizontal speed is already lifted to its minimum of
    // 210. The vertical speed has no such minimum: 1.05 is what 0.001 s gives at 1050 per second.
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 210.0);
    EXPECT_NEAR(p.getThrowVelocityY(), 1.05, 1e-12);
    p.onKeyDown(SK_TAB);
    p.faceLeft();
    p.onCharDown(' ');
    p.update(1, 0.001);
    // The minimum applies to the size of the speed and the facing gives its sign, so a throw to
    // the left starts at -210, not at +210.
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), -210.0);
}

TEST_F(PlayerFixture, fallSpeedIsCappedAndTheLongFallSoundsOnce) {
    Player& p = player();
    p.addVerticalSpeed(-700.0);
    // Not airborne (walked off nothing): no sound.
    EXPECT_TRUE(played().empty());
    p.setVerticalSpeed(0.0);
    p.startJump();
    // The sound is due at -640: -639 stays silent, and the further -1 reaches the mark exactly.
    p.addVerticalSpeed(-639.0);
    EXPECT_TRUE(played().empty());
    p.addVerticalSpeed(-1.0);
    EXPECT_EQ(played(), std::vector<std::string>{"fall.ogg"});
    p.addVerticalSpeed(-1000.0);
    // The sum would be -1640, but the fall speed stops at -840. The speed is still past the
    // sound's mark, yet the sound is not played a second time.
    EXPECT_DOUBLE_EQ(p.getVerticalSpeed(), -840.0);
    EXPECT_EQ(played().size(), 1u);
    // A landing clears the mark; the next long fall sounds again.
    p.setVerticalSpeed(5.0);
    // Setting an upward speed ends the airborne state without a call to land(). The jump has to be
    // started again before the next fall can sound.
    EXPECT_FALSE(p.isAirborne());
    p.startJump();
    p.addVerticalSpeed(-700.0);
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(PlayerFixture, landingEndsTheJumpAndTheFall) {
    Player& p = player();
    p.onKeyDown(SK_CTRL);
    p.startJump();
    p.setState(CS::FallLeft);
    EXPECT_FALSE(p.land());
    EXPECT_FALSE(p.isJumping());
    EXPECT_FALSE(p.isJumpHeld());
    EXPECT_FALSE(p.isAirborne());
    // Landing turns a fall into standing on the same side. A state that is not a fall, such as the
    // run set next, is left alone, so a running hero does not stop short on touching the ground.
    EXPECT_EQ(p.getState(), CS::StandLeft);
    p.setState(CS::RunRight);
    p.land();
    EXPECT_EQ(p.getState(), CS::RunRight);
}

TEST_F(PlayerFixture, actionsOfTheMapUpdate) {
    Player& p = player();
    p.onKeyDown(SK_LEFT);
    p.onCharDown(' ');
    // stand() lets go of the direction key but not of fire, so a throw being held survives while
    // the walk ends. It also ends a move back, as checked further down.
    p.stand();
    EXPECT_EQ(p.getState(), CS::StandLeft);
    EXPECT_FALSE(p.isLeftHeld());
    EXPECT_TRUE(p.isFireHeld());

    p.onKeyUp(SK_ALT);
    p.onKeyDown(SK_UP);
    p.startFlipSwitch();
    EXPECT_TRUE(p.isFlippingSwitch());
    // Starting the switch drops the held up key as well, so the same key press is not still
    // pending once the flip is under way.
    EXPECT_FALSE(p.isUpHeld());

    p.startMoveBack();
    EXPECT_TRUE(p.isMovingBack());
    p.stand();
    EXPECT_FALSE(p.isMovingBack());

    // A jump ends a launcher shot.
    p.setArmed(true);
    p.onCharDown(' ');
    step(17);
    // The hero still faces left from the first key press, hence the left attack. The assertion
    // makes sure a shot is really running before the jump is asked to end it.
    ASSERT_EQ(p.getState(), CS::AttackLeft);
    p.startJump();
    EXPECT_EQ(p.getState(), CS::StandLeft);
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    EXPECT_TRUE(p.isAirborne());

    p.setShoes(true);
    p.loseEquipment();
    EXPECT_FALSE(p.hasShoes());
    EXPECT_FALSE(p.isArmed());
}

TEST_F(PlayerFixture, finishShotEndsTheUninterruptiblePart) {
    Player& p = player();
    p.setArmed(true);
    p.onCharDown(' ');
    step(17);
    ASSERT_TRUE(p.isShooting());
    p.finishShot();
    EXPECT_FALSE(p.isShooting());
    // Ending the uninterruptible part does not end the attack: the state stays, with the animation
    // at frame 2, counted from zero, and only isShooting() turns false.
    EXPECT_EQ(shown()->getCurrentFrame(), 2u);
    EXPECT_EQ(p.getState(), CS::AttackRight);
}

TEST_F(PlayerFixture, dyingAndRespawning) {
    Player& p = player();
    p.setPosition(640.0, 120.0, -41.0);
    p.setArmed(true);
    p.setShoes(true);
    p.setGrenades(2);
    p.onKeyDown(SK_CTRL);
    p.onKeyDown(SK_RIGHT);
    p.setVelocity(3.5, 0.0);
    // Forget what was played during the setup, so the list checked after die() holds the death
    // sound alone.
    m_recorder->clearCalls();

    p.die();
    EXPECT_TRUE(p.isDying());
    EXPECT_EQ(p.getState(), CS::DyingRight);
    EXPECT_TRUE(shows(CS::DyingRight));
    EXPECT_FALSE(p.isRightHeld());
    EXPECT_FALSE(p.isJumping());
    EXPECT_FALSE(p.isArmed());
    EXPECT_FALSE(p.hasShoes());
    EXPECT_DOUBLE_EQ(p.getZ(), -10.0);
    // die() records the place of death as the respawn point. It must do so before the dying fall
    // moves the hero away.
    EXPECT_DOUBLE_EQ(p.getRespawnX(), 640.0);
    EXPECT_DOUBLE_EQ(p.getRespawnY(), 120.0);
    EXPECT_EQ(played(), std::vector<std::string>{"death.ogg"});

    // The dying fall: the map moves the hero; the picture stays.
    p.setVerticalSpeed(630.0);
    // The fall takes the hero 40 times 20 px, from y 120 down to -680, so the return to 120 below
    // can only come from the recorded point. Idle time must not build up meanwhile, or an idle
    // picture could replace the dying one.
    for (int i = 0; i < 40; ++i) {
        p.move(0.0, -20.0, 0.0);
        step(30);
        EXPECT_TRUE(shows(CS::DyingRight));
        EXPECT_EQ(p.getIdleMs(), 0);
    }
    EXPECT_EQ(p.getState(), CS::DyingRight);

    // Neither die() nor respawn() takes a life. The caller does it, which is why the count goes
    // from 3 to 2 just once.
    p.loseLife();
    p.respawn();
    EXPECT_EQ(p.getState(), CS::StandRight);
    EXPECT_TRUE(shows(CS::StandRight));
    EXPECT_DOUBLE_EQ(p.getX(), 640.0);
    EXPECT_DOUBLE_EQ(p.getY(), 120.0);
    EXPECT_DOUBLE_EQ(p.getZ(), -41.0);
    EXPECT_DOUBLE_EQ(p.getVerticalSpeed(), 0.0);
    // Respawning fills the grenades up to five: the 2 left at death become 5, while a larger
    // stock, such as the 7 below, is kept.
    EXPECT_EQ(p.getGrenades(), 5);
    EXPECT_EQ(p.getLives(), 2);
    // The last frame's walk is not carried into the new life (a slide would
    // continue it).
    EXPECT_DOUBLE_EQ(p.getVelocityX(), 0.0);

    p.setGrenades(7);
    p.die();
    p.respawn();
    EXPECT_EQ(p.getGrenades(), 7);
}

TEST_F(PlayerFixture, respawnFacingLeftStandsLeft) {
    Player& p = player();
    // The side faced has to last through death, as it picks both the dying picture and the
    // standing one after it.
    p.faceLeft();
    p.die();
    EXPECT_EQ(p.getState(), CS::DyingLeft);
    p.respawn();
    EXPECT_EQ(p.getState(), CS::StandLeft);
    EXPECT_TRUE(shows(CS::StandLeft));
}

// The start of a level puts the hero at rest, whatever the last level left.
TEST_F(PlayerFixture, resetMotionPutsTheHeroAtRest) {
    Player& p = player();
    p.setArmed(true);
    p.setScore(1200);
    p.onKeyDown(SK_CTRL);
    p.onKeyDown(SK_LEFT);
    p.onCharDown(' ');
    p.startJump();
    p.setVerticalSpeed(-300.0);
    p.setVelocity(-3.5, -5.0);
    step(17);
    // Without a shot in progress, the checks on throw speed, shooting and the projectile request
    // would prove nothing, so the test stops here if none began.
    ASSERT_EQ(p.getState(), CS::AttackLeft);

    p.resetMotion();
    EXPECT_EQ(p.getState(), CS::StandLeft);
    // The state is plain standing while the picture is the armed one: being armed is kept apart
    // from the state and only changes which animation is shown.
    EXPECT_TRUE(shows(CS::ArmedStandLeft));
    EXPECT_FALSE(p.isJumping());
    EXPECT_FALSE(p.isAirborne());
    EXPECT_FALSE(p.isJumpHeld() || p.isLeftHeld() || p.isRightHeld() || p.isUpHeld() || p.isDownHeld() ||
                 p.isFireHeld());
    EXPECT_DOUBLE_EQ(p.getVerticalSpeed(), 0.0);
    EXPECT_DOUBLE_EQ(p.getVelocityX(), 0.0);
    EXPECT_DOUBLE_EQ(p.getVelocityY(), 0.0);
    EXPECT_DOUBLE_EQ(p.getThrowVelocityX(), 0.0);
    // A projectile asked for but not yet fetched must be dropped too, or the old shot would appear
    // in the new level.
    EXPECT_FALSE(p.takeProjectileRequest());
    EXPECT_FALSE(p.isShooting());
    EXPECT_EQ(p.getIdleMs(), 0);
    // Counters and equipment stay.
    EXPECT_TRUE(p.isArmed());
    EXPECT_EQ(p.getScore(), 1200);
    EXPECT_TRUE(p.isFacingLeft());
}

TEST_F(PlayerFixture, clearInputLetsGoOfEveryKey) {
    Player& p = player();
    p.onKeyDown(SK_CTRL);
    p.onKeyDown(SK_DOWN);
    p.onCharDown(' ');
    p.clearInput();
    EXPECT_FALSE(p.isJumpHeld() || p.isLeftHeld() || p.isRightHeld() || p.isUpHeld() || p.isDownHeld() ||
                 p.isFireHeld());
    // Releasing the keys does not undo what they started: the jump begun by Ctrl goes on.
    EXPECT_TRUE(p.isJumping());
}

// The hero's pictures: one animation per id, frames and frame times as the
// drawing data is laid out.
TEST_F(PlayerFixture, animationTable) {
    struct Row {
        int id;
        unsigned frames;
        unsigned ms;
    };
    const Row rows[] = {
        {1, 1, 1},    {2, 1, 1},      {5, 2, 100},    {6, 10, 50},  {7, 10, 50},  {10, 2, 1},   {11, 2, 1},
        {12, 1, 1},   {13, 1, 1},     {14, 6, 250},   {15, 6, 250}, {18, 2, 1},   {19, 2, 1},   {26, 5, 250},
        {27, 5, 250}, {28, 2, 12000}, {29, 2, 12000}, {38, 2, 250}, {39, 1, 1},   {40, 1, 1},   {43, 1, 1},
        {44, 1, 1},   {45, 1, 1},     {46, 1, 1},     {47, 6, 50},  {48, 6, 50},  {49, 1, 1},   {50, 1, 1},
        {51, 1, 1},   {52, 1, 1},     {53, 1, 1},     {54, 1, 1},   {59, 10, 50}, {60, 10, 50}, {61, 1, 1},
        {62, 1, 1},   {63, 6, 50},    {64, 6, 50},
    };
    ASSERT_EQ(std::size(rows), 38u);
    int found = 0;
    for (int id = 0; id < 100; ++id) {
        if (animation(id) != nullptr) {
            ++found;
        }
    }
    // The ids in the table are distinct and below 100. Finding 38 animations in all, and one for
    // each row, therefore also proves that no other id in this range has one.
    EXPECT_EQ(found, 38);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_NE(animation(row.id), nullptr);
        EXPECT_EQ(animation(row.id)->getFrameCount(), row.frames);
        EXPECT_EQ(animation(row.id)->getMillisecondsPerFrame(), row.ms);
    }
}

// The jump pictures repeat the fifth and tenth run pictures; the hand
// throw shows its pictures 1, 4, 5, 2, 3, 3. Checked by the image each frame
// shares with the run and throw files.
TEST_F(PlayerFixture, framesShareTheirPicturesInTableOrder) {
    // Write the pictures that the checks below compare, then make a new hero
    // who loads them.
    for (const char* name :
         {"krel_runleft5.pcx", "krel_runleft10.pcx", "krel_throwright1.pcx", "krel_throwright2.pcx",
          "krel_throwright3.pcx", "krel_throwright4.pcx", "krel_throwright5.pcx"}) {
        ASSERT_TRUE(writePcx(texturePath(name), 4, 4, [](int, int) { return Rgba{10, 200, 30, 255}; }));
    }
    m_player = std::make_unique<Player>();
    auto fileOf = [&](int id, unsigned frame) -> std::string {
        const GphTexture* texture = animation(id)->getFrames().at(frame);
        // A texture without an image yields a name that matches no picture, so the check fails
        // with a message instead of crashing on a null pointer.
        return texture->getImage() != nullptr ? texture->getImage()->getFileName() : std::string("none");
    };
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // The length is compared first because the subtraction is unsigned and would wrap round
        // for a name shorter than the tail.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(fileOf(CS::JumpLeft, 0), "krel_runleft5.pcx"));
    EXPECT_TRUE(endsWith(fileOf(CS::JumpLeft, 1), "krel_runleft10.pcx"));
    // This compares pointers, not names: the fifth run picture, index 4, and the first jump
    // picture must be one shared image, not two loads of the same file.
    EXPECT_EQ(animation(CS::RunLeft)->getFrames().at(4)->getImage(),
              animation(CS::JumpLeft)->getFrames().at(0)->getImage());
    const char* throwOrder[] = {"1", "4", "5", "2", "3", "3"};
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_TRUE(
            endsWith(fileOf(CS::ThrowRight, i), std::string("krel_throwright") + throwOrder[i] + ".pcx"))
            << i;
    }
}

// Every sample failing to load leaves the hero silent and whole.
class PlayerWithoutSounds : public PlayerFixture {
protected:
    void configureRecorder(SndRecorder& recorder) override {
        for (const char* name : {"jump1.ogg", "jump2.ogg", "fall.ogg", "death.ogg", "throw.ogg",
                                 "grenadelaunchershoot.ogg", "victory.ogg", "beep.ogg"}) {
            recorder.failLoad(name);
        }
    }
};

TEST_F(PlayerWithoutSounds, everyActionStillWorks) {
    Player& p = player();
    p.onKeyDown(SK_CTRL);
    p.setShoes(true);
    p.onKeyDown(SK_CTRL);
    p.startJump();
    // The hero is airborne and passes -640 at once, so the fall sound is due here, with no sample
    // behind it.
    p.addVerticalSpeed(-900.0);
    p.land();
    p.setVerticalSpeed(0.0);
    p.addApples(100);
    EXPECT_EQ(p.getLives(), 4);
    // A hand throw.
    p.onCharDown(' ');
    step(30);
    p.onCharUp(' ');
    steps(30, 12);
    // One press and release makes one projectile request. The counter runs on, so the launcher
    // shot below brings it to 2.
    EXPECT_EQ(m_requests, 1);
    // A launcher shot.
    p.setArmed(true);
    p.onCharDown(' ');
    // Fire stays held for these 1.5 s, and still only one more request is made.
    steps(30, 50);
    EXPECT_EQ(m_requests, 2);
    // The beep and an idle picture.
    p.setArmed(false);
    // The steps add up to 21 s, longer than the 12 s frame time of the slowest pictures in the
    // table, which leaves time for the idle state to set in.
    steps(30, 700);
    EXPECT_EQ(p.getState(), CS::IdleRight);
    EXPECT_NE(p.getIdlePicture(), nullptr);
    p.die();
    // A sample that failed to load must never reach a play call, whichever of the actions above
    // asked for it.
    EXPECT_EQ(m_recorder->count("play"), 0);
}
