// The wolf: the turn to a player behind it, the alert that begins only when
// its first step fits, the reaction of its own set, the howl and the charge,
// pass and turn-back points, a dying player, the gassed pictures with their
// plucks, the daze, walls and limits.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Wolf.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

namespace {

// How far a run takes the wolf in one 25 ms update, which makes 245 px a second.
constexpr double step = 6.125;

}  // namespace

class WolfTest : public BeastWorld {
protected:
    // The fields begin with x, the y of its feet, the state, a flag for facing left and the left
    // limit. So "800 40 6 1 350" runs left from x 800 with its left limit at 350.
    Wolf& loadWolf(const std::string& fields, const std::string& terrain = floorAt(0, 1600, 40)) {
        load(terrain + characterRecord("0 " + fields));
        return character<Wolf>();
    }
    // The content begins with the turn-back x and the pass x, -1 for none. ASSERT_EQ needs a void
    // function, and a failure here ends only this helper, so the calling test runs on.
    static void restore(Wolf& wolf, const std::string& content) {
        std::istringstream in(content);
        ASSERT_EQ(0, wolf.read(in));
    }
};

// One update settles each case. A turn uses up the whole update: x stays at 800 and no alert time
// is counted, although the player is then in front.
TEST_F(WolfTest, APlayerBehindItWithinReachAndLevelTurnsItAbout) {
    struct Case {
        const char* name;
        double playerX;
        double playerY;
        bool dying;
        bool turns;
    };
    // The wolf reaches from y 40 up to 120 and the player is 100 px tall. Feet at 320 are exactly
    // 200 px above its top and still count; a top at 39.5 (-60.5 + 100) is just under its feet.
    // Sideways the last x that counts is 305 px away.
    const Case cases[] = {
        {"behind", 900, 40, false, true},
        {"at the end of its reach", 1105, 40, false, true},
        {"beyond its reach", 1105.5, 40, false, false},
        {"at its x", 800, 40, false, false},
        {"feet 200 px above its top", 900, 320, false, true},
        {"feet higher", 900, 320.5, false, false},
        {"top below its feet", 900, -60.5, false, false},
        {"dying", 900, 40, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wolf& wolf = loadWolf("800 40 1 1 0 1600 -1");
        placePlayer(c.playerX, c.playerY);
        if (c.dying) {
            player().die();
        }
        tick(wolf);
        EXPECT_EQ(c.turns ? CS::StandRight : CS::StandLeft, wolf.getState());
        EXPECT_EQ(!c.turns, wolf.isFacingLeft());
        EXPECT_TRUE(shows(wolf, wolf.getState()));
        EXPECT_EQ(800.0, wolf.getX());
        EXPECT_EQ(0, wolf.getAlertTimer());
        world->unload();
    }
}

TEST_F(WolfTest, ThePlayerInFrontBringsItsOwnReactionThenTheHowlAndTheCharge) {
    Wolf& wolf = loadWolf("800 40 1 1 0 1600 -1");
    placePlayer(600, 40);
    tick(wolf, 6);
    EXPECT_EQ(150, wolf.getAlertTimer());
    ASSERT_EQ(1u, reactions.size());
    // The reaction lasts 1000 ms and runs down with the alert: 1000 - 6 * 25 = 850.
    EXPECT_EQ(850, reactions[0]->getRemainingMs());
    EXPECT_EQ(800.0, reactions[0]->getX());
    // 20 px above the wolf's top at 120.
    EXPECT_EQ(140.0, reactions[0]->getY());
    // One of the wolf's own pictures, reaction30 to reaction39.
    const std::string picture = reactions[0]->getTexture()->getCurrentTexture()->getImage()->getFileName();
    EXPECT_NE(std::string::npos, picture.find("reaction3")) << picture;

    // With these, 41 updates (1025 ms) have passed and it still stands; the next one howls and
    // changes the state but does not move it. The first step comes an update later.
    tick(wolf, 35);
    EXPECT_EQ(CS::StandLeft, wolf.getState());
    EXPECT_EQ(0, plays("wolf.ogg"));
    tick(wolf);
    EXPECT_EQ(CS::RunLeft, wolf.getState());
    EXPECT_TRUE(shows(wolf, CS::RunLeft));
    EXPECT_EQ(1, plays("wolf.ogg"));
    EXPECT_EQ(0, wolf.getAlertTimer());
    EXPECT_FALSE(wolf.isReactionShown());
    EXPECT_EQ(800.0, wolf.getX());
    EXPECT_EQ(1u, reactions.size());
    tick(wolf);
    EXPECT_EQ(800.0 - step, wolf.getX());
    EXPECT_EQ(1, plays("wolf.ogg"));
}

// Ten updates give 250 ms of alert when it begins at once, and 0 when something holds it back. The
// state is the same either way, so only the timer tells the cases apart.
TEST_F(WolfTest, AnAlertBeginsOnlyWhenItsFirstStepFits) {
    struct Case {
        const char* name;
        std::string wolf;
        std::string terrain;
        int alert;
    };
    const std::string floor = floorAt(0, 1600, 40);
    // Its left edge is at 800 - 80 = 720, so a first step would put it at 713.875, past the limit
    // of 719. The wall's near face at 660 is more than a step away: there it counts that the wall
    // stands between wolf and player. At the floor's end the step would take its x to 793.875, off
    // a floor that begins at 795.
    const Case cases[] = {
        {"room in front", "800 40 1 1 0 1600 -1", floor, 250},
        {"at its left limit", "800 40 1 1 719 1600 -1", floor, 0},
        {"a wall between", "800 40 1 1 0 1600 -1", floor + wallAt(650, 660, 400, 0), 0},
        {"at the floor's end", "800 40 1 1 0 1600 -1", floorAt(795, 1600, 40), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wolf& wolf = loadWolf(c.wolf, c.terrain);
        placePlayer(600, 40);
        tick(wolf, 10);
        EXPECT_EQ(c.alert, wolf.getAlertTimer());
        EXPECT_EQ(CS::StandLeft, wolf.getState());
        // The reactions gathered in this case must not carry over into the next.
        reactions.clear();
        world->unload();
    }
}

TEST_F(WolfTest, AnAlertRunsOnWhenThePlayerGoesAndAfterAJumpOverItTheChargeGoesTheOtherWay) {
    Wolf& wolf = loadWolf("800 40 1 1 0 1600 -1");
    placePlayer(600, 40);
    tick(wolf, 10);
    ASSERT_EQ(250, wolf.getAlertTimer());
    // Gone from view: the alert goes on.
    placePlayer(100, 900);
    tick(wolf, 4);
    EXPECT_EQ(350, wolf.getAlertTimer());
    // Behind it now: it turns, the alert kept, and goes on counting facing
    // right.
    placePlayer(1000, 40);
    tick(wolf);
    EXPECT_EQ(CS::StandRight, wolf.getState());
    EXPECT_EQ(350, wolf.getAlertTimer());
    // The limit of 100 updates, 2500 ms, ends the wait if the charge never comes.
    ASSERT_TRUE(tickUntil(
        wolf, [&] { return wolf.getState() != CS::StandRight; }, 100));
    EXPECT_EQ(CS::RunRight, wolf.getState());
    EXPECT_EQ(1, plays("wolf.ogg"));
    EXPECT_EQ(800.0, wolf.getX());
    // Neither the player's leaving nor the turn brings a second reaction.
    EXPECT_EQ(1u, reactions.size());
}

TEST_F(WolfTest, ChargesPastThePlayerTurnsBack500PxOnAndStandsGuardAtThePassPoint) {
    Wolf& wolf = loadWolf("800 40 6 1 0 1600 -1");
    placePlayer(600, 40);
    // 33 steps are 202.125 px, so x 597.875 is the first position past the player's 600. That
    // becomes the pass point, and the turn-back point lies 500 px further on, at 97.875.
    tick(wolf, 33);
    EXPECT_EQ(597.875, wolf.getPassX());
    EXPECT_EQ(97.875, wolf.getTurnBackX());
    // After 101 steps x is 181.375 and the left edge, 80 px ahead of it, is at 101.375, short of
    // 97.875. The next step brings the edge to 95.25 and turns the wolf, so the edge decides and
    // not x.
    tick(wolf, 68);
    EXPECT_EQ(CS::RunLeft, wolf.getState());
    tick(wolf);
    EXPECT_EQ(CS::RunRight, wolf.getState());
    EXPECT_TRUE(wolf.isFacingRight());
    EXPECT_EQ(175.25, wolf.getX());
    // 69 steps of 6.125 px are 422.625 px, exactly the way from 175.25 back to 597.875. The player
    // at 600 is under it there, not in front, so it stops.
    tick(wolf, 69);
    EXPECT_EQ(597.875, wolf.getX());
    EXPECT_EQ(CS::StandRight, wolf.getState());
    EXPECT_EQ(-1.0, wolf.getPassX());
    // It was loaded already running, and the howl belongs to the end of an alert.
    EXPECT_EQ(0, plays("wolf.ogg"));
}

// The restored wolf runs right at 591.75, one step short of its pass point, so a single update
// decides. The pass point is cleared whether it charges on or stops.
TEST_F(WolfTest, AtThePassPointItChargesOnOnlyWithThePlayerInFrontAndWithin100PxInHeight) {
    const std::string block =
        " -1 597.875 <CHARACTER> 1 2 2 7 0 <SPRITE> 591.75 40 -41 80 160 1 </SPRITE> </CHARACTER> </WOLF>";
    struct Case {
        const char* name;
        double playerX;
        double playerY;
        bool chargesOn;
    };
    // Both height bounds leave out 100 itself. The player's top is 100 px above its feet, so y
    // -159 puts it at -59, 99 px below the wolf's feet at 40; feet at 219 are 99 px above its head
    // at 120.
    const Case cases[] = {
        {"in front, level", 900, 40, true},
        {"under it", 650, 40, false},
        {"top 99 px below its feet", 900, -159, true},
        {"top 100 px below its feet", 900, -160, false},
        {"feet 99 px above its head", 900, 219, true},
        {"feet 100 px above its head", 900, 220, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wolf& wolf = loadWolf("800 40 1 1 0 1600 -1");
        restore(wolf, block);
        placePlayer(c.playerX, c.playerY);
        tick(wolf);
        EXPECT_EQ(597.875, wolf.getX());
        EXPECT_EQ(c.chargesOn ? CS::RunRight : CS::StandRight, wolf.getState());
        EXPECT_EQ(-1.0, wolf.getPassX());
        world->unload();
    }
}

TEST_F(WolfTest, ADyingPlayerBehindStopsItFacingTheWayItFacesAfterATurnInTheSameUpdate) {
    Wolf& wolf = loadWolf("800 40 1 1 0 1600 -1");
    restore(wolf,
            " 97.875 597.875 <CHARACTER> 1 2 2 6 1 <SPRITE> 181.375 40 -41 80 160 1 </SPRITE> "
            "</CHARACTER> </WOLF>");
    // The wolf runs left from 181.375, so the player at 600 is behind it. The same step carries
    // its left edge to 95.25, past the turn-back point, and the stand has to take the new
    // direction.
    placePlayer(600, 40);
    player().die();
    tick(wolf);
    EXPECT_EQ(175.25, wolf.getX());
    EXPECT_EQ(CS::StandRight, wolf.getState());
    EXPECT_TRUE(wolf.isFacingRight());
    EXPECT_TRUE(shows(wolf, CS::StandRight));
    EXPECT_EQ(-1.0, wolf.getTurnBackX());
    EXPECT_EQ(-1.0, wolf.getPassX());

    // Without a turn: running left past the dying player, it stands facing
    // left.
    Wolf& second = loadWolf("605 40 6 1 0 1600 -1");
    // One step from 605 goes to 598.875, just past the player. With a living player that would set
    // the pass and turn-back points; here none may be left behind.
    placePlayer(600, 40);
    player().die();
    tick(second);
    EXPECT_EQ(CS::StandLeft, second.getState());
    EXPECT_EQ(605.0 - step, second.getX());
    EXPECT_EQ(-1.0, second.getTurnBackX());
}

TEST_F(WolfTest, GassedItPlucksOnTheSecondAndFourthPicturesAndSleepsOnTheSeventh) {
    Wolf& wolf = loadWolf("800 40 1 1 0 1600 -1");
    placePlayer(600, 40);
    tick(wolf, 10);
    wolf.setGassed();
    tick(wolf);
    EXPECT_EQ(CS::GassedLeft, wolf.getState());
    EXPECT_TRUE(shows(wolf, CS::GassedLeft));
    EXPECT_EQ(0, wolf.getAlertTimer());
    EXPECT_EQ(0, plays("pluck.ogg"));
    // 375 ms a picture: the pluck sounds once as the second picture comes
    // up, and once for the fourth.
    tick(wolf, 29);
    EXPECT_EQ(1, plays("pluck.ogg"));
    // 90 updates since the gassing are 2250 ms, six pictures of 375 ms. The seventh takes effect
    // only in the update after them.
    tick(wolf, 60);
    EXPECT_EQ(2, plays("pluck.ogg"));
    EXPECT_EQ(CS::GassedLeft, wolf.getState());
    // The seventh picture, 2250 ms after the gassing.
    tick(wolf);
    EXPECT_EQ(CS::AsleepLeft, wolf.getState());
    EXPECT_EQ(DrawDepth::asleep, wolf.getZ());
    // Falling asleep lowers it by 1 px from the floor at 40.
    EXPECT_EQ(39.0, wolf.getY());
    EXPECT_EQ(0, wolf.getHitPoints());
    // The first Z 1020 ms later (34 frames of 30 ms; the 41st update of
    // 25 ms).
    tick(wolf, 41);
    ASSERT_EQ(1u, wolf.getSleepZs().size());
    EXPECT_EQ(wolf.getLeft() + 25.0, wolf.getSleepZs().at(0).getPosition()->x());
    EXPECT_EQ(wolf.getY() + 20.0, wolf.getSleepZs().at(0).getPosition()->y());
    EXPECT_EQ(2, plays("pluck.ogg"));
}

TEST_F(WolfTest, WithoutThePluckItStillSleepsOnTheSeventhPicture) {
    // Set before the wolf is loaded, so that the failure is in place whenever the sound is first
    // asked for.
    world->sounds().failLoad("pluck.ogg");
    Wolf& wolf = loadWolf("800 40 2 0 0 1600 -1");
    wolf.setGassed();
    // The same 90 updates as with the sound: the sleep follows the pictures, not the plucks.
    tick(wolf, 90);
    EXPECT_EQ(CS::GassedRight, wolf.getState());
    tick(wolf);
    EXPECT_EQ(CS::AsleepRight, wolf.getState());
    EXPECT_EQ(0, plays("pluck.ogg"));
}

TEST_F(WolfTest, DazedItStaysWhereItIsWithItsLastPictureStillPlaying) {
    Wolf& wolf = loadWolf("800 40 6 1 0 1600 -1");
    // Far off and high up, so that the player plays no part in the run.
    placePlayer(100, 900);
    tick(wolf);
    const double x = wolf.getX();
    wolf.setDazed();
    const unsigned frame = wolf.findAnimation(CS::RunLeft)->getCurrentFrame();
    tick(wolf, 3);
    EXPECT_EQ(CS::DazedLeft, wolf.getState());
    EXPECT_EQ(x, wolf.getX());
    EXPECT_TRUE(shows(wolf, CS::RunLeft));
    // The run has five pictures and starts over, so picture 4 is followed by 0. Three updates
    // bring exactly one change.
    EXPECT_EQ((frame + 1) % 5, wolf.findAnimation(CS::RunLeft)->getCurrentFrame());
}

TEST_F(WolfTest, ARunNeverEntersAWallOrPassesALimit) {
    struct Case {
        const char* name;
        std::string wolf;
        std::string terrain;
        double lowestLeft;
        bool leftMayEqual;
        double lowestX;
    };
    // The left edge may touch the wall's face at 340 but must stay clear of the limit at 350. At
    // the floor's end x counts, not the edge, so -1000 there switches the edge check off.
    const Case cases[] = {
        {"wall", "800 40 6 1 0 1600 -1", floorAt(0, 1600, 40) + wallAt(300, 340, 400, 0), 340, true, 0},
        {"limit", "800 40 6 1 350 1600 -1", floorAt(0, 1600, 40), 350, false, 0},
        {"floor end", "800 40 6 1 0 1600 -1", floorAt(200, 1600, 40), -1000, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wolf& wolf = loadWolf(c.wolf, c.terrain);
        // Passed at 499.875, the player would put the turn-back point at -0.125. All three
        // obstacles come sooner, so a turn before it is due to them.
        placePlayer(500, 40);
        bool turned = false;
        for (int i = 0; i < 400; ++i) {
            tick(wolf);
            ASSERT_TRUE(c.leftMayEqual ? wolf.getLeft() >= c.lowestLeft : wolf.getLeft() > c.lowestLeft)
                << "tick " << i << " left " << wolf.getLeft();
            ASSERT_GE(wolf.getX(), c.lowestX) << "tick " << i;
            // Remembered across updates, since the wolf may have stopped or turned again by the
            // last one.
            turned = turned || wolf.getState() == CS::RunRight;
        }
        EXPECT_TRUE(turned);
        reactions.clear();
        world->unload();
    }
}
