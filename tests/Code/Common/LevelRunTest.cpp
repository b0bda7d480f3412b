// The level's run: keys (dropped before the first draw, swallowed while a
// hint shows), music, pause and resume, a restart after a lost life,
// switching maps and what entering a map resets, the door being entered
// found again, and the hero at rest when a level starts.

#include <memory>
#include <string>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/GrenadeGas.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Sparks.h"
#include "tests/Code/Common/FrameFixture.h"

namespace {

const std::string hammerRecord =
    "<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 500 40 60 500 100 </LOCATION> </HAMMER>\n";

std::string decor(const std::string& tag, int x, int y) {
    return "<" + tag + "> " + std::to_string(x) + " " + std::to_string(y) + " 100 100 1 </" + tag + ">\n";
}

std::string cutScene(int pictures) {
    std::string text = "<CUTSCENE>";
    for (int i = 1; i <= pictures; ++i) {
        text += " <DIALOGUE> talk" + std::to_string(i) + ".pcx 400 400 </DIALOGUE>";
    }
    return text + " </CUTSCENE>\n";
}

// Map 1: the start, with a hammer and a block hanging in the air, which
// move as soon as the map runs. Map 2: wider, with decor, snow and
// creatures: 0 near the arrival point at (1000, 40), 1 far from it, 2
// asleep, 3 dazed, 4 a Knight, 5 a Robot, 6 a Dozer, 7 a Buzzooka.
std::string twoMaps(const std::string& firstExtra = "") {
    const std::string first =
        mapBlock(1, 1600, 1200,
                 floorRecord(0, 1600, 40, 0) + obstacleRecord(600, 300, 60, 60) + hammerRecord + firstExtra);
    const std::string second = mapBlock(
        2, 2400, 1200,
        "<SNOW> 1 </SNOW>\n" + floorRecord(0, 2400, 40, 0) + decor("LAYER4_OBJECT", 1000, 500) +
            decor("LAYER8_OBJECT", 1000, 500) + decor("LAYER9_OBJECT", 1000, 500) +
            decor("FOREGROUND_OBJECT", 1000, 500) + decor("BACKDROP", 400, 300) +
            characterRecord(CharacterType::Wolf, 1100, 40) + characterRecord(CharacterType::Wolf, 1500, 40) +
            characterRecord(CharacterType::Wolf, 1050, 40, CharacterState::AsleepRight) +
            characterRecord(CharacterType::Wolf, 1060, 40, CharacterState::DazedRight) +
            characterRecord(CharacterType::Knight, 2000, 40) +
            characterRecord(CharacterType::Robot, 1700, 40, 2, true) +
            characterRecord(CharacterType::Dozer, 1800, 40, 2, true) +
            characterRecord(CharacterType::Buzzooka, 1900, 40, 2, true));
    return levelText(100, 40, first + second, "<MUSIC> theme.ogg 1 </MUSIC>\n");
}

class LevelRun : public FrameTest {
protected:
    void SetUp() override {
        for (int type : {CharacterType::Wolf, CharacterType::Knight, CharacterType::Robot,
                         CharacterType::Dozer, CharacterType::Buzzooka}) {
            useDummyFor(type);
        }
        // Music is loaded only with a sound device open.
        sound.open(16);
        world.sounds().clearCalls();
    }
    void TearDown() override {
        FrameTest::TearDown();
        sound.close();
    }

    double blockY() const { return map().getObstacles().at(0)->getY(); }
    double hammerY() const { return map().getHammers().at(0)->getY(); }
    Map& mapOf(int id) const { return *world.level().findMap(id); }
    Dummy& dummyOf(int mapId, std::size_t index) const {
        return dynamic_cast<Dummy&>(*mapOf(mapId).getCharacters().at(index));
    }

    SndManager sound;
};

}  // namespace

TEST_F(LevelRun, KeysWaitForTheFirstDraw) {
    load(twoMaps());
    Player& player = world.player();
    world.press(SK_RIGHT);
    world.pressChar(' ');
    EXPECT_FALSE(player.isRightHeld());
    EXPECT_FALSE(player.isFireHeld());
    EXPECT_FALSE(map().isIntentRight());
    world.release(SK_RIGHT);
    world.releaseChar(' ');

    world.draw();
    world.press(SK_RIGHT);
    EXPECT_TRUE(player.isRightHeld());
    EXPECT_TRUE(map().isIntentRight());
    world.release(SK_RIGHT);
    EXPECT_FALSE(player.isRightHeld());
    EXPECT_FALSE(map().isIntentRight());
    world.pressChar(' ');
    EXPECT_TRUE(player.isFireHeld());
}

TEST_F(LevelRun, KeyPressedWhileAHintShowsIsSwallowedWithItsRelease) {
    load(twoMaps(cutScene(3)));
    Player& player = world.player();
    world.draw();
    world.press(SK_LEFT);
    ASSERT_TRUE(player.isLeftHeld());
    ASSERT_TRUE(map().isIntentLeft());
    world.step();
    ASSERT_TRUE(world.level().isShowingHint());

    // Pressed again during the picture: the map takes the picture away, the
    // player hears nothing of the press nor of the release; the map still
    // hears the release of a game key.
    world.press(SK_LEFT);
    EXPECT_FALSE(world.level().isShowingHint());
    world.release(SK_LEFT);
    EXPECT_TRUE(player.isLeftHeld());
    EXPECT_FALSE(map().isIntentLeft());

    // Only the last key pressed during a picture is swallowed: one pressed
    // during the next picture takes its place, and the first one's release
    // reaches the player, also when the two are of different kinds.
    world.step();
    ASSERT_TRUE(world.level().isShowingHint());
    world.press(SK_LEFT);
    world.step();
    ASSERT_TRUE(world.level().isShowingHint());
    world.pressChar(' ');
    EXPECT_FALSE(world.level().isShowingHint());
    EXPECT_FALSE(player.isFireHeld());
    world.release(SK_LEFT);
    EXPECT_FALSE(player.isLeftHeld());
    // The swallowed character key: its release is dropped, and the next
    // press of it reaches the player.
    world.releaseChar(' ');
    world.pressChar(' ');
    EXPECT_TRUE(player.isFireHeld());
}

TEST_F(LevelRun, PauseHoldsTheMapAndTheMusic) {
    load(twoMaps());
    SndRecorder& recorder = world.sounds();
    EXPECT_TRUE(world.level().isStarted());
    EXPECT_EQ(1, recorder.count("playMusic"));
    world.draw();
    world.press(SK_RIGHT);
    ASSERT_TRUE(map().isIntentRight());

    world.level().pause();
    EXPECT_TRUE(world.level().isPaused());
    EXPECT_FALSE(map().isIntentRight());
    EXPECT_EQ(1, recorder.count("pauseMusic"));
    const double y = blockY();
    const double hammer = hammerY();
    const double playerX = world.player().getX();
    world.steps(10);
    EXPECT_EQ(y, blockY());
    EXPECT_EQ(hammer, hammerY());
    EXPECT_EQ(playerX, world.player().getX());

    world.level().resume();
    EXPECT_FALSE(world.level().isPaused());
    EXPECT_EQ(1, recorder.count("resumeMusic"));
    world.step();
    EXPECT_LT(blockY(), y);

    // Stopped: no frame runs until the music starts again.
    world.level().stop();
    EXPECT_FALSE(world.level().isStarted());
    EXPECT_EQ(1, recorder.count("haltMusic"));
    const double stoppedY = blockY();
    world.steps(5);
    EXPECT_EQ(stoppedY, blockY());
    world.level().startMusic();
    world.step();
    EXPECT_LT(blockY(), stoppedY);

    // Stopping only the music leaves the level running.
    world.level().stopMusic();
    EXPECT_TRUE(world.level().isStarted());
    const double runningY = blockY();
    world.step();
    EXPECT_LT(blockY(), runningY);
}

TEST_F(LevelRun, SwitchMapEntersTheMapWithThePowerUps) {
    load(twoMaps());
    Level& level = world.level();
    Map& first = map();
    level.switchMap(9, 500, 40, 1, 2, 3, 4, 5);
    EXPECT_EQ(&first, level.getCurrentMap());
    EXPECT_EQ(100.0, world.player().getX());

    level.switchMap(2, 1000, 40, 3000, 4000, 5000, 6000, 7000);
    Map& second = mapOf(2);
    ASSERT_EQ(&second, level.getCurrentMap());
    EXPECT_EQ(1000.0, world.player().getX());
    EXPECT_EQ(40.0, world.player().getY());
    EXPECT_EQ(-41.0, world.player().getZ());
    EXPECT_EQ(1000.0, cameraX());
    EXPECT_EQ(300.0, cameraY());
    EXPECT_EQ(3000, second.getXRayTimer());
    EXPECT_EQ(4000, second.getShoesTimer());
    EXPECT_EQ(5000, second.getArmorTimer());
    EXPECT_EQ(6000, second.getPhoneTimer());
    EXPECT_EQ(7000, second.getLauncherTimer());
    int value = 0;
    int maximum = 0;
    level.getPowerUpTimer(value, maximum);
    EXPECT_EQ(3000, value);
    EXPECT_EQ(15000, maximum);
    // X-ray glasses: the decor in front of the action half transparent.
    EXPECT_EQ(0.5f, second.getForegroundObjects()[0]->getAlpha());
    EXPECT_EQ(0.5f, second.getDecorLayer(8)[0]->getAlpha());
    EXPECT_EQ(0.5f, second.getDecorLayer(9)[0]->getAlpha());
    EXPECT_EQ(1.0f, second.getDecorLayer(4)[0]->getAlpha());
    // The phone: the machines are switched off.
    EXPECT_EQ(1, dummyOf(2, 5).disabled);
    EXPECT_EQ(1, dummyOf(2, 6).stopped);
    EXPECT_EQ(1, dummyOf(2, 7).switchedOff);
    EXPECT_EQ(-1, dummyOf(2, 0).disabled);

    // Back without power-ups: all of it undone.
    level.switchMap(2, 1000, 40, 0, 0, 0, 0, 0);
    EXPECT_EQ(1.0f, second.getForegroundObjects()[0]->getAlpha());
    EXPECT_EQ(1.0f, second.getDecorLayer(9)[0]->getAlpha());
    EXPECT_EQ(0, dummyOf(2, 5).disabled);
    EXPECT_EQ(0, dummyOf(2, 6).stopped);
    EXPECT_EQ(0, dummyOf(2, 7).switchedOff);
    level.getPowerUpTimer(value, maximum);
    EXPECT_EQ(0, value);
    EXPECT_EQ(15000, maximum);
}

TEST_F(LevelRun, EnteringAMapResetsWhatTheLastVisitLeft) {
    load(twoMaps());
    Map& second = mapOf(2);
    Dummy& nearby = dummyOf(2, 0);
    Dummy& far = dummyOf(2, 1);
    Dummy& asleep = dummyOf(2, 2);
    Dummy& dazed = dummyOf(2, 3);
    Dummy& knight = dummyOf(2, 4);
    nearby.move(-30, 0, 0);
    far.move(100, 0, 0);
    asleep.move(10, 0, 0);
    knight.move(-300, 0, 0);
    MapTestAccess::setIntents(second, false, false, true, false);
    MapTestAccess::addProjectile(second,
                                 std::make_unique<Projectile>(900, 100, 16, 16, 420, 0, 0, "bullet.pcx"));
    MapTestAccess::addReaction(second, std::make_unique<Reaction>(&far, 500, 1500, 100, false));
    MapTestAccess::addEffect(second, std::make_unique<Smoke>(far));
    MapTestAccess::addEffect(second, std::make_unique<Sparks>(900.0, 100.0, -41.0));
    MapTestAccess::addEffect(second, std::make_unique<GrenadeGas>(&second, far));

    world.level().switchMap(2, 1000, 40, 0, 0, 0, 0, 0);
    EXPECT_FALSE(second.isIntentUp());
    EXPECT_TRUE(second.getProjectiles().empty());
    EXPECT_TRUE(second.getReactions().empty());
    EXPECT_TRUE(second.getEffects().empty());
    // Awake and near the arrival point: home, in its starting picture.
    EXPECT_EQ(1100.0, nearby.getX());
    EXPECT_EQ(1, nearby.stateAnimations);
    // Awake and far: left alone.
    EXPECT_EQ(1600.0, far.getX());
    EXPECT_EQ(0, far.stateAnimations);
    // Asleep: left alone.
    EXPECT_EQ(1060.0, asleep.getX());
    EXPECT_EQ(CharacterState::AsleepRight, asleep.getState());
    // Downed: asleep for good, with one step of no time.
    EXPECT_EQ(CharacterState::AsleepRight, dazed.getState());
    EXPECT_EQ(1, dazed.zeroUpdates);
    // A Knight anywhere goes home.
    EXPECT_EQ(2000.0, knight.getX());
    EXPECT_EQ(1, knight.zeroUpdates);
    EXPECT_EQ(0, far.updates);
    // The snow around the new view.
    for (const GphObject* flake : second.getForegroundSnow()->getParticles()) {
        EXPECT_GE(flake->getPosition()->x(), 1000.0 - 800.0);
        EXPECT_LE(flake->getPosition()->x(), 1000.0 + 800.0);
    }
}

TEST_F(LevelRun, EnteringAMapAgainLeavesItsDecorWhereItWas) {
    load(twoMaps());
    Map& second = mapOf(2);
    world.level().switchMap(2, 1000, 40, 0, 0, 0, 0, 0);
    // Camera at 1000: layer 4 moved by half of 600, layer 9 against it.
    EXPECT_EQ(1300.0, second.getDecorLayer(4)[0]->getPosition()->x());
    EXPECT_EQ(850.0, second.getDecorLayer(9)[0]->getPosition()->x());
    EXPECT_EQ(1000.0, second.getBackdrop()->getPosition()->x());
    EXPECT_EQ(1000.0, second.getForegroundObjects()[0]->getPosition()->x());

    // Left through a door with the camera at 1000, entered again there.
    MapTestAccess::setRememberedCamera(second, 1000, 300);
    world.level().switchMap(1, 100, 40, 0, 0, 0, 0, 0);
    world.level().switchMap(2, 1000, 40, 0, 0, 0, 0, 0);
    EXPECT_EQ(1300.0, second.getDecorLayer(4)[0]->getPosition()->x());
    EXPECT_EQ(850.0, second.getDecorLayer(9)[0]->getPosition()->x());
    EXPECT_EQ(1000.0, second.getBackdrop()->getPosition()->x());

    // Entered elsewhere: placed as for a camera there.
    world.level().switchMap(2, 1900, 40, 0, 0, 0, 0, 0);
    EXPECT_EQ(1900.0, cameraX());
    EXPECT_EQ(1750.0, second.getDecorLayer(4)[0]->getPosition()->x());
    EXPECT_EQ(1900.0, second.getBackdrop()->getPosition()->x());
    EXPECT_EQ(1000.0, second.getForegroundObjects()[0]->getPosition()->x());
    // The follow and every carry start afresh.
    EXPECT_EQ(0.0, camera().getSpeedX());
    EXPECT_FALSE(camera().isLocked());
    EXPECT_EQ(1900.0, camera().getLastTargetX());
    for (int i = 0; i < Map::decorLayerCount; ++i) {
        EXPECT_EQ(0.0, second.getParallaxCarryX(i));
        EXPECT_EQ(0.0, second.getParallaxCarryY(i));
    }
    EXPECT_EQ(0.0, second.getCameraCarryY());
}

TEST_F(LevelRun, RestartPutsThePlayerBackAtTheStartWithoutPowerUps) {
    load(twoMaps(cutScene(1)));
    Map& first = map();
    world.step();
    ASSERT_EQ(1u, first.getPopups().size());
    world.draw();
    world.tap(SK_LEFT);
    world.level().switchMap(2, 1000, 40, 3000, 4000, 5000, 6000, 7000);
    world.level().stop();
    const int lives = world.player().getLives();

    world.level().restart();
    EXPECT_EQ(&first, world.level().getCurrentMap());
    EXPECT_TRUE(world.level().isStarted());
    EXPECT_EQ(100.0, world.player().getX());
    EXPECT_EQ(40.0, world.player().getY());
    EXPECT_EQ(lives, world.player().getLives());
    EXPECT_EQ(0, first.getXRayTimer());
    EXPECT_EQ(0, first.getShoesTimer());
    EXPECT_EQ(0, first.getLauncherTimer());
    // The pop-ups of the last visit are hidden.
    EXPECT_GT(0.0f, first.getPopups()[0]->getPopupAlpha());
    const double y = blockY();
    world.step();
    EXPECT_LT(blockY(), y);
}

TEST_F(LevelRun, LevelWithoutMapsIgnoresEverything) {
    Level level(&world, &world.player());
    level.restart();
    EXPECT_EQ(nullptr, level.getCurrentMap());
    EXPECT_FALSE(level.isStarted());
    level.startMusic();
    level.update(30);
    level.draw();
    level.keyDown(' ');
    level.specialKeyDown(SK_RIGHT);
    level.specialKeyUp(SK_RIGHT);
    level.keyUp(' ');
    level.pause();
    level.resume();
    level.resetInput();
    level.findDoorAtPlayer();
    level.switchMap(1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(level.isShowingHint());
    int value = -1;
    int maximum = -1;
    level.getPowerUpTimer(value, maximum);
    EXPECT_EQ(0, value);
    EXPECT_EQ(0, maximum);
    EXPECT_FALSE(world.player().isFireHeld());
}

TEST_F(LevelRun, DoorBeingEnteredIsFoundAgain) {
    load(levelText(100, 40,
                   mapBlock(1, 1600, 1200,
                            floorRecord(0, 1600, 40, 0) +
                                "<DOOR> 300 70 80 120 2 0 0 </DOOR>\n<DOOR> 800 70 80 120 2 0 0 </DOOR>\n"
                                "<DOOR> 800 70 80 120 3 0 0 </DOOR>\n")));
    Door& closed = *map().getDoors().at(1);
    Door& open = *map().getDoors().at(2);
    closed.setEnterable(false);
    Player& player = world.player();
    player.setPosition(800, open.getBottom(), player.getZ());
    world.level().findDoorAtPlayer();
    EXPECT_EQ(nullptr, map().getDoorEntered());

    player.startMoveBack();
    ASSERT_TRUE(player.isMovingBack());
    world.level().findDoorAtPlayer();
    EXPECT_EQ(&open, map().getDoorEntered());

    // Too high above the door: its top must reach within 120 px of the feet.
    player.setPosition(300, open.getTop() + 121, player.getZ());
    Map& current = map();
    current.findDoorAtPlayer();
    EXPECT_EQ(&open, current.getDoorEntered());
    player.setPosition(300, open.getTop() + 120, player.getZ());
    current.findDoorAtPlayer();
    EXPECT_EQ(current.getDoors().at(0).get(), current.getDoorEntered());
}

TEST_F(LevelRun, LevelStartsWithTheHeroAtRest) {
    Player& player = world.player();
    player.onKeyDown(SK_RIGHT);
    player.onCharDown(' ');
    player.startJump();
    player.setVerticalSpeed(-500);
    player.setVelocity(6, -15);
    ASSERT_TRUE(player.isAirborne());
    load(twoMaps());
    EXPECT_EQ(0.0, player.getVerticalSpeed());
    EXPECT_FALSE(player.isJumping());
    EXPECT_FALSE(player.isAirborne());
    EXPECT_FALSE(player.isRightHeld());
    EXPECT_FALSE(player.isFireHeld());
    EXPECT_EQ(0.0, player.getVelocityX());
    EXPECT_EQ(0.0, player.getVelocityY());
    EXPECT_EQ(100.0, player.getX());
    EXPECT_EQ(40.0, player.getY());
    // Standing on the floor, it stays there.
    world.steps(10);
    EXPECT_EQ(100.0, player.getX());
    EXPECT_EQ(40.0, player.getY());
}

// The score box's bar: the first running power-up in the order x-ray,
// shoes, armor, phone, launcher, with its full duration.
TEST_F(LevelRun, PowerUpBarShowsTheFirstRunningInItsOrder) {
    load(twoMaps());
    const struct {
        int xRay, shoes, armor, phone, launcher;
        int value, maximum;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 15000},
        {0, 5000, 0, 3000, 0, 5000, 15000},
        {0, 0, 4000, 3000, 9000, 4000, 15000},
        {0, 0, 0, 3000, 9000, 3000, 7000},
        {0, 0, 0, 0, 9000, 9000, 25000},
        {100, 5000, 4000, 3000, 9000, 100, 15000},
        {0, 0, 0, 0, 1, 1, 25000},
    };
    for (const auto& c : cases) {
        world.level().switchMap(2, 1000, 40, c.xRay, c.shoes, c.armor, c.phone, c.launcher);
        int value = -1;
        int maximum = -1;
        world.level().getPowerUpTimer(value, maximum);
        EXPECT_EQ(c.value, value) << c.xRay << " " << c.shoes << " " << c.armor << " " << c.phone << " "
                                  << c.launcher;
        EXPECT_EQ(c.maximum, maximum)
            << c.xRay << " " << c.shoes << " " << c.armor << " " << c.phone << " " << c.launcher;
    }
}
