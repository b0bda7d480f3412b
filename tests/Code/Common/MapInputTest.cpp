// The map's key handling: movement intents, jump launch and cut, the hint
// on screen, and the reset when the level pauses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Common/MapFixture.h"
#include "tests/Code/Common/MapTestAccess.h"

namespace {

// The states of player and map that a row of the key table can start from. arrange builds the
// state, and situationName gives its words for the failure trace, so a new value needs a branch in
// both.
enum class Situation {
    Standing,
    Falling,
    Rising,
    InJump,
    Throwing,
    ThrowingRising,
    MovingBack,
    Dying,
    Shooting,
    Hint
};

// There is no default branch, so a compiler that checks switches over enums can report a value
// left out. The empty string is reached only by a value outside the enum.
const char* situationName(Situation setup) {
    switch (setup) {
        case Situation::Standing:
            return "standing";
        case Situation::Falling:
            return "falling";
        case Situation::Rising:
            return "rising";
        case Situation::InJump:
            return "in a jump";
        case Situation::Throwing:
            return "throwing";
        case Situation::ThrowingRising:
            return "throwing while rising";
        case Situation::MovingBack:
            return "moving back";
        case Situation::Dying:
            return "dying";
        case Situation::Shooting:
            return "shooting";
        case Situation::Hint:
            return "a hint shows";
    }
    return "";
}

// Intents as "LRUD" with '-' for a clear one.
std::string intents(const Map& map) {
    // Each letter has a fixed place, so a text also shows which intents are wrongly set together.
    // Left and up at once would read "L-U-".
    std::string text = "----";
    if (map.isIntentLeft()) {
        text[0] = 'L';
    }
    if (map.isIntentRight()) {
        text[1] = 'R';
    }
    if (map.isIntentUp()) {
        text[2] = 'U';
    }
    if (map.isIntentDown()) {
        text[3] = 'D';
    }
    return text;
}

// Fixture for the key tests. arrange puts player and map into a known state, then press and
// release send a key through both handlers in the order the tests rely on.
class MapInputTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        // The player is placed at height 40, the same as the floor's third number, so that the
        // Standing rows find firm ground under him.
        load(floorText(0, 2000, 40, 0));
        world->placePlayer(300, 40);
    }

    // Puts the player (and the map) into the setup's state.
    Hint* arrange(Situation setup) {
        Player& player = world->player();
        // The table runs all its rows on one player, so motion left by the row before has to go
        // first. Falling adds to the vertical speed, and its rows expect exactly -200, which holds
        // only when it starts from 0.
        player.resetMotion();
        switch (setup) {
            case Situation::Standing:
            case Situation::Hint:
                break;
            case Situation::Falling:
                player.addVerticalSpeed(-200.0);
                break;
            case Situation::Rising:
                player.startJump();
                // The speed is set after startJump to give the rise a known value. A release of
                // the jump key is then seen to take 300 down to 0.
                player.setVerticalSpeed(300.0);
                break;
            case Situation::InJump:
                player.startJump();
                // The jump has begun but the speed is 0, so the row with SK_UP shows that the jump
                // itself bars the up intent, not upward movement.
                player.setVerticalSpeed(0.0);
                break;
            case Situation::Throwing:
                player.onCharDown(' ');
                break;
            case Situation::ThrowingRising:
                player.startJump();
                player.setVerticalSpeed(300.0);
                // The throw begins in the middle of the rise. Releasing jump in this state is
                // expected to leave the speed at 300, where a plain rise drops to 0.
                player.onCharDown(' ');
                break;
            case Situation::MovingBack:
                player.startMoveBack();
                break;
            case Situation::Dying:
                player.die();
                // The Dying rows expect a speed of 0 after the key, so whatever speed die() leaves
                // is removed here.
                player.setVerticalSpeed(0.0);
                break;
            case Situation::Shooting:
                player.setState(CharacterState::AttackRight);
                break;
        }
        // A null result tells the table loop that the row has no hint to check.
        if (setup != Situation::Hint) {
            return nullptr;
        }
        auto hint = std::make_unique<Hint>("hint_box.png", "text");
        // Ownership moves to the map. The returned pointer is only for looking at the hint and
        // must not be deleted.
        return MapTestAccess::showHint(*map, std::move(hint));
    }

    // A key as the level hands it on: to the player first unless a hint
    // shows, then to the map.
    void press(int key) {
        // The hint is asked about before the map gets the key, because that same key takes the
        // hint away. Without this check SK_CTRL would reach the player too, and the row that
        // expects speed 0 could see a jump.
        if (!map->isShowingHint()) {
            world->player().onKeyDown(key);
        }
        map->onActionDown(key);
    }
    // Unlike press, this passes the key to the player even while a hint shows, so a key let go at
    // that moment still clears its intent.
    void release(int key) {
        world->player().onKeyUp(key);
        map->onActionUp(key);
    }
};

TEST_F(MapInputTest, KeysSetIntentsLaunchAndCutJumpsAndDismissHints) {
    const struct {
        Situation setup;
        // Value for the map's shoes timer. With 0 a jump launches at 700; with 1 or with 15000 it
        // launches at 1260, so the time left does not scale the jump.
        int shoesMs;
        // Intents in the order L, R, U, D, set directly on the map just before the key. This lets
        // a row start from intents that its setup could not reach by keys.
        const char* before;
        bool down;
        int key;
        const char* after;
        double speed;
        // Compared only in rows with the Hint setup; elsewhere it is false and not looked at.
        bool hintGone;
    } cases[] = {
        // Walking: each direction clears the other three.
        {Situation::Standing, 0, "----", true, SK_LEFT, "L---", 0, false},
        {Situation::Standing, 0, "L---", true, SK_RIGHT, "-R--", 0, false},
        {Situation::Standing, 0, "--U-", true, SK_LEFT, "L---", 0, false},
        {Situation::Falling, 0, "----", true, SK_LEFT, "L---", -200, false},
        {Situation::Throwing, 0, "----", true, SK_RIGHT, "-R--", 0, false},
        // Up and down only on firm ground, not throwing, not in a jump.
        {Situation::Standing, 0, "-R--", true, SK_UP, "--U-", 0, false},
        {Situation::Standing, 0, "L---", true, SK_DOWN, "---D", 0, false},
        {Situation::Falling, 0, "-R--", true, SK_UP, "-R--", -200, false},
        {Situation::Rising, 0, "----", true, SK_DOWN, "----", 300, false},
        {Situation::InJump, 0, "----", true, SK_UP, "----", 0, false},
        {Situation::Throwing, 0, "----", true, SK_DOWN, "----", 0, false},
        // The jump: the player's handler starts it, the map launches it.
        {Situation::Standing, 0, "--U-", true, SK_CTRL, "----", 700, false},
        {Situation::Standing, 0, "L---", true, SK_CTRL, "L---", 700, false},
        {Situation::Standing, 1, "-R--", true, SK_CTRL, "-R--", 1260, false},
        {Situation::Standing, 15000, "----", true, SK_CTRL, "----", 1260, false},
        {Situation::Falling, 0, "---D", true, SK_CTRL, "---D", -200, false},
        {Situation::Throwing, 0, "----", true, SK_CTRL, "----", 0, false},
        // Nothing while walking into a door, dying or in a launcher shot.
        {Situation::MovingBack, 0, "----", true, SK_LEFT, "----", 0, false},
        {Situation::MovingBack, 0, "----", true, SK_CTRL, "----", 0, false},
        {Situation::Dying, 0, "----", true, SK_RIGHT, "----", 0, false},
        {Situation::Shooting, 0, "----", true, SK_LEFT, "----", 0, false},
        {Situation::Shooting, 0, "----", true, SK_CTRL, "----", 0, false},
        // Other keys do nothing here.
        {Situation::Standing, 0, "L---", true, SK_ALT, "L---", 0, false},
        {Situation::Standing, 0, "L---", true, SK_TAB, "L---", 0, false},
        // The first key while a hint shows only takes the hint away.
        {Situation::Hint, 0, "----", true, SK_LEFT, "----", 0, true},
        {Situation::Hint, 0, "-R--", true, SK_CTRL, "-R--", 0, true},
        {Situation::Hint, 0, "----", true, SK_UP, "----", 0, true},

        // Releases clear only their own intent.
        {Situation::Standing, 0, "L---", false, SK_LEFT, "----", 0, false},
        {Situation::Standing, 0, "L---", false, SK_RIGHT, "L---", 0, false},
        {Situation::Standing, 0, "--U-", false, SK_UP, "----", 0, false},
        {Situation::Standing, 0, "---D", false, SK_DOWN, "----", 0, false},
        // Releasing jump cuts a rise short; a fall goes on.
        {Situation::Rising, 0, "----", false, SK_CTRL, "----", 0, false},
        {Situation::Falling, 0, "----", false, SK_CTRL, "----", -200, false},
        {Situation::ThrowingRising, 0, "----", false, SK_CTRL, "----", 300, false},
        // Ignored while walking into a door or dying; a shot does not stop it.
        {Situation::MovingBack, 0, "L---", false, SK_LEFT, "L---", 0, false},
        {Situation::Dying, 0, "-R--", false, SK_RIGHT, "-R--", 0, false},
        {Situation::Shooting, 0, "L---", false, SK_LEFT, "----", 0, false},
        // A release leaves the hint where it is.
        {Situation::Hint, 0, "L---", false, SK_LEFT, "----", 0, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(situationName(c.setup)) + ", intents " + c.before + ", " +
                                 (c.down ? "press " : "release ") + std::to_string(c.key);
        // The numeric key code, the setup and the starting intents appear with a failure, since
        // all rows share the same check lines.
        SCOPED_TRACE(what);
        Hint* hint = arrange(c.setup);
        // Checks the arrangement itself: shooting must be on in the Shooting rows and off in the
        // others. A failure here ends the whole test, as later rows would prove nothing.
        ASSERT_EQ(c.setup == Situation::Shooting, world->player().isShooting());
        // Set in each row, also to 0, so that the 15000 of one row does not lengthen into the
        // next.
        MapTestAccess::setShoesTimer(*map, c.shoesMs);
        const std::string before = c.before;
        MapTestAccess::setIntents(*map, before[0] == 'L', before[1] == 'R', before[2] == 'U',
                                  before[3] == 'D');
        if (c.down) {
            press(c.key);
        } else {
            release(c.key);
        }
        EXPECT_EQ(c.after, intents(*map));
        EXPECT_DOUBLE_EQ(c.speed, world->player().getVerticalSpeed());
        if (hint != nullptr) {
            EXPECT_EQ(c.hintGone, !map->isShowingHint());
            // The hint may be dismissed by now but is not destroyed, as the pop-ups still own it,
            // so the pointer can be read.
            EXPECT_EQ(c.hintGone, !hint->isShowing());
            // The release row leaves its hint showing. It is cleared here so that no later row
            // would have its first key swallowed; when the key already dismissed it, this does
            // nothing.
            map->dismissHint(' ');
        }
    }
}

// Intents do not track which keys are held. Pressing left clears right, so the later release of
// right finds nothing of its own to clear and leaves left alone.
TEST_F(MapInputTest, LeftAfterRightLeavesNoIntentOnceReleased) {
    press(SK_RIGHT);
    press(SK_LEFT);
    EXPECT_EQ("L---", intents(*map));
    release(SK_RIGHT);
    EXPECT_EQ("L---", intents(*map));
    release(SK_LEFT);
    // Right is still held on the keyboard, but no intent is left.
    EXPECT_EQ("----", intents(*map));
}

TEST_F(MapInputTest, ACharacterKeyDismissesTheHintWhateverTheCharacter) {
    map->dismissHint('x');  // nothing shows: nothing happens
    EXPECT_FALSE(map->isShowingHint());
    Hint* hint = arrange(Situation::Hint);
    ASSERT_TRUE(map->isShowingHint());
    // Even the null character counts as a key here, so dismissHint must not treat it as no input.
    map->dismissHint('\0');
    EXPECT_FALSE(map->isShowingHint());
    EXPECT_FALSE(hint->isShowing());
    // The hint stays among the pop-ups, which own it.
    ASSERT_FALSE(map->getPopups().empty());
    EXPECT_EQ(hint, map->getPopups().back().get());
}

TEST_F(MapInputTest, PauseAndResetClearTheIntentsAndStopEveryPush) {
    // The crate's location 100 70 60 60 fits the wall edges 70 130 100 40 when read as centre and
    // size: 100 - 30 = 70, 100 + 30 = 130, 70 + 30 = 100 and 70 - 30 = 40.
    load(floorText(0, 2000, 40, 0) + "<IMAGE> 1 crate.bmp 0 </IMAGE>\n" +
         "<OBSTACLE> <ANIMATION> 1 </ANIMATION> <PUSH_SOUND> push.ogg </PUSH_SOUND> "
         "<LOCATION> 100 70 60 60 </LOCATION> <PROPERTIES> 1 0 0 0 </PROPERTIES> "
         "<WALL> <BARRIER> <EDGES> 70 130 100 40 </EDGES> </BARRIER> </WALL> "
         "<FLOOR> <BARRIER> <EDGES> 70 130 110 84 </EDGES> <OFFSET> 26 </OFFSET> </BARRIER> </FLOOR> "
         "</OBSTACLE>\n");
    GphWindow::getInstance()->getCamera()->setPosition(ShpCoord(0, 0, 0));
    Obstacle& crate = *map->getObstacles().at(0);
    // Counts the halts of the push sound since recording began, not since the last round, which is
    // why the checks compare with round + 1. The name is searched for within the file text, so a
    // folder in front of it does not matter.
    auto halts = [&] {
        int count = 0;
        for (const SndCall& call : world->sounds().calls("halt")) {
            count += call.file.find("push.ogg") != std::string::npos;
        }
        return count;
    };
    // The second round also shows that the crate can be pushed and heard again after a pause: the
    // play count must rise from 1 to 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "pause" : "reset");
        crate.setPushed(true);
        // The sound has to be playing before the pause or reset, or there would be nothing to halt
        // and the last check would fail for the wrong reason.
        crate.updateSounds();
        ASSERT_EQ(round + 1, world->plays("push.ogg"));
        MapTestAccess::setIntents(*map, false, true, false, false);
        if (round == 0) {
            map->pause();
        } else {
            map->resetInput();
        }
        EXPECT_EQ("----", intents(*map));
        EXPECT_FALSE(crate.isPushed());
        // updateSounds is not called again after the pause or reset, so the halt must come from
        // that call itself.
        EXPECT_EQ(round + 1, halts());
    }
}

TEST_F(MapInputTest, ResetWithoutObstaclesOnlyClearsTheIntents) {
    MapTestAccess::setIntents(*map, true, false, false, false);
    // This map holds just the floor from SetUp, so the reset has to cope with an empty list of
    // obstacles.
    map->resetInput();
    EXPECT_EQ("----", intents(*map));
    EXPECT_DOUBLE_EQ(0.0, world->player().getVerticalSpeed());
}

}  // namespace
