// The giant: its watch and reaction picture, the charge with its pass and
// turn-back points, the charge again at once, walls, limits and floor ends,
// the comrade alarm, three hits with staggers, the daze, and a dying player.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Giant.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

namespace {

// One 25 ms step at 245 px/s.
constexpr double step = 6.125;

}  // namespace

class GiantTest : public BeastWorld {
protected:
    // A floor along the whole map at y 40 (unless terrain says otherwise),
    // and a giant from `fields` after its type.
    Giant& loadGiant(const std::string& fields, const std::string& terrain = floorAt(0, 1600, 40)) {
        load(terrain + characterRecord("7 " + fields));
        return character<Giant>();
    }
    // Reads a saved block (without its opening tag) into the giant.
    static void restore(Giant& giant, const std::string& content) {
        std::istringstream in(content);
        ASSERT_EQ(0, giant.read(in));
    }
};

TEST_F(GiantTest, SeesThePlayerInFrontShowsOneReactionAndChargesAfterASecond) {
    Giant& giant = loadGiant("800 40 1 1 0 1600 -1");
    placePlayer(600, 40);
    tick(giant, 5);
    EXPECT_EQ(125, giant.getAlertTimer());
    EXPECT_TRUE(reactions.empty());
    tick(giant);
    ASSERT_EQ(1u, reactions.size());
    EXPECT_EQ(850, reactions[0]->getRemainingMs());
    EXPECT_EQ(800.0, reactions[0]->getX());
    EXPECT_EQ(260.0, reactions[0]->getY());
    EXPECT_EQ(&giant, reactions[0]->getOwner());

    // The update in which the alert reaches 1050 ms (the 35th frame of 30 ms,
    // the time the levels were timed at) turns it to the charge; standing,
    // it never moved.
    tick(giant, 35);
    EXPECT_EQ(CS::StandLeft, giant.getState());
    EXPECT_EQ(1025, giant.getAlertTimer());
    tick(giant);
    EXPECT_EQ(CS::RunLeft, giant.getState());
    EXPECT_TRUE(shows(giant, CS::RunLeft));
    EXPECT_EQ(800.0, giant.getX());
    // No sound at the start of a charge, and the alert is not reset: it
    // stays where it reached its time.
    EXPECT_EQ(0, plays("cough2.ogg"));
    EXPECT_EQ(0, plays("bonkyell.ogg"));
    EXPECT_EQ(1050, giant.getAlertTimer());
    tick(giant);
    EXPECT_EQ(800.0 - step, giant.getX());
    EXPECT_EQ(1u, reactions.size());
}

TEST_F(GiantTest, NoAlertWithoutThePlayerInViewInFrontOrWithoutRoomForTheFirstStep) {
    struct Case {
        const char* name;
        std::string giant;
        double playerX;
        double playerY;
        std::string terrain;
        int alert;
    };
    const std::string floor = floorAt(0, 1600, 40);
    const Case cases[] = {
        {"in view", "800 40 1 1 0 1600 -1", 600, 40, floor, 25 * 30},
        {"at its x", "800 40 1 1 0 1600 -1", 800, 40, floor, 0},
        {"behind it", "800 40 1 1 0 1600 -1", 900, 40, floor, 0},
        {"at the edge of sight", "800 40 1 1 0 1600 -1", 390, 40, floor, 25 * 30},
        {"beyond sight", "800 40 1 1 0 1600 -1", 389.9, 40, floor, 0},
        {"top below its feet", "800 40 1 1 0 1600 -1", 600, -60.5, floor, 0},
        {"feet 100 above its head", "800 40 1 1 0 1600 -1", 600, 340, floor, 25 * 30},
        {"feet more than 100 above its head", "800 40 1 1 0 1600 -1", 600, 340.5, floor, 0},
        {"at its left limit", "800 40 1 1 699 1600 -1", 600, 40, floor, 0},
        {"beyond a wall", "800 40 1 1 0 1600 -1", 600, 40, floor + wallAt(650, 660, 400, 0), 0},
        {"facing right, in view", "800 40 2 0 0 1600 -1", 1000, 40, floor, 25 * 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Giant& giant = loadGiant(c.giant, c.terrain);
        placePlayer(c.playerX, c.playerY);
        // 750 ms: short of the charge.
        tick(giant, 30);
        EXPECT_EQ(c.alert, giant.getAlertTimer());
        EXPECT_EQ(giant.getHomeState(), giant.getState());
        EXPECT_EQ(800.0, giant.getX());
        reactions.clear();
        world->unload();
    }
}

TEST_F(GiantTest, ChargesPastThePlayerTurnsBack300PxOnStopsAtThePassPointAndChargesAgainAtOnce) {
    Giant& giant = loadGiant("800 40 1 1 0 1600 -1");
    placePlayer(600, 40);
    ASSERT_TRUE(tickUntil(
        giant, [&] { return giant.getState() == CS::RunLeft; }, 100));

    // Passed the player after 33 steps: x 597.875 is at most the player's x.
    tick(giant, 32);
    EXPECT_EQ(-1.0, giant.getTurnBackX());
    tick(giant);
    EXPECT_EQ(800.0 - 33 * step, giant.getX());
    EXPECT_EQ(597.875, giant.getPassX());
    EXPECT_EQ(297.875, giant.getTurnBackX());

    // Its left edge reaches the turn-back point 33 steps later: it turns,
    // rewound, facing right.
    tick(giant, 32);
    EXPECT_EQ(CS::RunLeft, giant.getState());
    tick(giant);
    EXPECT_EQ(CS::RunRight, giant.getState());
    EXPECT_TRUE(giant.isFacingRight());
    EXPECT_EQ(395.75, giant.getX());
    EXPECT_EQ(-1.0, giant.getTurnBackX());

    // Back at the pass point, with the player under it rather than in
    // front: it stands facing its running direction.
    tick(giant, 33);
    EXPECT_EQ(597.875, giant.getX());
    EXPECT_EQ(CS::StandRight, giant.getState());
    EXPECT_TRUE(shows(giant, CS::StandRight));
    EXPECT_EQ(-1.0, giant.getPassX());

    // Still alerted, with room in front: it charges again on its next
    // update.
    tick(giant);
    EXPECT_EQ(CS::RunRight, giant.getState());
    EXPECT_EQ(597.875, giant.getX());
    EXPECT_EQ(1u, reactions.size());
}

TEST_F(GiantTest, AtThePassPointItChargesOnOnlyWithThePlayerInFrontAndCloseInHeight) {
    // Running right, 6.125 px short of its pass point, no turn-back pending.
    const std::string block =
        " -1 597.875 0 0 <CHARACTER> 3 2 2 7 0 <SPRITE> 591.75 40 -41 200 200 1 </SPRITE> </CHARACTER> "
        "</GIANT>";
    struct Case {
        const char* name;
        double playerX;
        double playerY;
        bool chargesOn;
    };
    const Case cases[] = {
        {"in front, level", 900, 40, true},
        {"under it", 650, 40, false},
        {"top 99 px below its feet", 900, -159, true},
        {"top 100 px below its feet", 900, -160, false},
        {"feet 199 px above its head", 900, 439, true},
        {"feet 200 px above its head", 900, 440, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Giant& giant = loadGiant("800 40 1 1 0 1600 -1");
        restore(giant, block);
        placePlayer(c.playerX, c.playerY);
        tick(giant);
        EXPECT_EQ(597.875, giant.getX());
        EXPECT_EQ(c.chargesOn ? CS::RunRight : CS::StandRight, giant.getState());
        EXPECT_EQ(-1.0, giant.getPassX());
        world->unload();
    }
}

TEST_F(GiantTest, ARunNeverEntersAWallPassesALimitOrHangsPastAFloorsEnd) {
    struct Case {
        const char* name;
        std::string giant;
        std::string terrain;
        // The giant's left edge stays above this (or at it, when allowed).
        double lowestLeft;
        bool leftMayEqual;
        // Its anchor stays at or above this.
        double lowestX;
    };
    const Case cases[] = {
        {"wall", "800 40 6 1 0 1600 -1", floorAt(0, 1600, 40) + wallAt(300, 340, 400, 0), 340, true, 0},
        {"limit", "800 40 6 1 350 1600 -1", floorAt(0, 1600, 40), 350, false, 0},
        {"floor end", "800 40 6 1 0 1600 -1", floorAt(300, 1600, 40), -1000, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Giant& giant = loadGiant(c.giant, c.terrain);
        placePlayer(500, 40);
        bool turned = false;
        for (int i = 0; i < 400; ++i) {
            tick(giant);
            ASSERT_TRUE(c.leftMayEqual ? giant.getLeft() >= c.lowestLeft : giant.getLeft() > c.lowestLeft)
                << "tick " << i << " left " << giant.getLeft();
            ASSERT_GE(giant.getX(), c.lowestX) << "tick " << i;
            ASSERT_EQ(40.0, giant.getY());
            turned = turned || giant.getState() == CS::RunRight;
        }
        // It came back from the obstacle rather than stopping at it.
        EXPECT_TRUE(turned);
        world->unload();
    }
}

TEST_F(GiantTest, AComradeDownBehindItTurnsItAboutAfterMoreThan500Ms) {
    // A gassed rat 200 px behind the giant, the player in view in front.
    load(floorAt(0, 1600, 40) + characterRecord("7 700 40 1 1 0 1600 -1") +
         characterRecord("2 900 40 39 0 850 950 -1"));
    Giant& giant = character<Giant>(0);
    placePlayer(500, 40);
    // The update that finds the alarm skips the watch.
    tick(giant);
    EXPECT_EQ(25, giant.getAlarmTimer());
    EXPECT_EQ(0, giant.getAlertTimer());
    // Then the watch goes on while the alarm runs.
    tick(giant, 20);
    EXPECT_EQ(CS::StandLeft, giant.getState());
    EXPECT_EQ(525, giant.getAlarmTimer());
    EXPECT_EQ(500, giant.getAlertTimer());
    // The first update that finds more than 500 ms turns it, keeping the
    // alert.
    tick(giant);
    EXPECT_EQ(CS::StandRight, giant.getState());
    EXPECT_TRUE(giant.isFacingRight());
    EXPECT_TRUE(shows(giant, CS::StandRight));
    EXPECT_EQ(0, giant.getAlarmTimer());
    EXPECT_EQ(500, giant.getAlertTimer());
    // Facing the rat now, it raises no alarm; the alert grows on.
    tick(giant);
    EXPECT_EQ(0, giant.getAlarmTimer());
    EXPECT_EQ(525, giant.getAlertTimer());
    EXPECT_EQ(CS::StandRight, giant.getState());
}

TEST_F(GiantTest, ThreeHitsTwoStaggersThatTurnItTowardsThePlayerThenSleep) {
    Giant& giant = loadGiant("800 40 1 1 0 1600 -1");
    placePlayer(1200, 40);

    // First hit, as the map gives it: a cough and 1050 ms of stagger.
    giant.addHitPoints(-1);
    tick(giant);
    EXPECT_EQ(CS::GassedLeft, giant.getState());
    EXPECT_TRUE(shows(giant, CS::GassedLeft));
    EXPECT_EQ(1, plays("cough2.ogg"));
    // 900 ms of standing before it may charge (1050 - 900).
    EXPECT_EQ(150, giant.getAlertTimer());
    EXPECT_TRUE(giant.isReactionShown());
    tick(giant, 41);
    EXPECT_EQ(CS::GassedLeft, giant.getState());
    // Then it turns towards the player behind it and charges.
    tick(giant);
    EXPECT_EQ(CS::RunRight, giant.getState());
    EXPECT_TRUE(giant.isFacingRight());
    EXPECT_EQ(800.0, giant.getX());
    EXPECT_EQ(0u, giant.findAnimation(CS::GassedLeft)->getCurrentFrame());
    EXPECT_FALSE(giant.isStateSoundPlayed());

    // Second hit while charging.
    tick(giant);
    giant.addHitPoints(-1);
    tick(giant);
    EXPECT_EQ(CS::GassedRight, giant.getState());
    EXPECT_EQ(2, plays("cough2.ogg"));
    tick(giant, 42);
    EXPECT_EQ(CS::RunRight, giant.getState());
    EXPECT_EQ(1, giant.getHitPoints());

    // Third hit: no hit points left, the map gasses it; the same stagger
    // ends in sleep.
    giant.addHitPoints(-1);
    giant.setGassed();
    tick(giant);
    EXPECT_EQ(CS::GassedRight, giant.getState());
    EXPECT_EQ(3, plays("cough2.ogg"));
    const double x = giant.getX();
    tick(giant, 42);
    EXPECT_EQ(CS::AsleepRight, giant.getState());
    EXPECT_EQ(DrawDepth::asleep, giant.getZ());
    EXPECT_EQ(39.0, giant.getY());
    EXPECT_EQ(x, giant.getX());
    EXPECT_EQ(0, giant.getHitPoints());
    // No reaction came in all this, and the first Z rises 1020 ms later (34
    // frames of 30 ms; the 41st update of 25 ms) at its right edge, 60 px
    // above its feet.
    EXPECT_TRUE(reactions.empty());
    tick(giant, 40);
    EXPECT_TRUE(giant.getSleepZs().empty());
    tick(giant);
    ASSERT_EQ(1u, giant.getSleepZs().size());
    EXPECT_EQ(giant.getRight(), giant.getSleepZs().at(0).getPosition()->x());
    EXPECT_EQ(giant.getY() + 60.0, giant.getSleepZs().at(0).getPosition()->y());
    EXPECT_TRUE(shows(giant, CS::AsleepRight));
    EXPECT_EQ(3, plays("cough2.ogg"));
}

TEST_F(GiantTest, AStaggerEndsTowardsThePlayerOrStandingWhenThatStepDoesNotFit) {
    struct Case {
        const char* name;
        std::string giant;
        double playerX;
        int after;
        bool facingLeft;
    };
    const Case cases[] = {
        {"facing left, player behind", "800 40 1 1 0 1600 -1", 1200, CS::RunRight, false},
        {"facing left, player in front", "800 40 1 1 0 1600 -1", 400, CS::RunLeft, true},
        {"facing right, player behind", "800 40 2 0 0 1600 -1", 400, CS::RunLeft, true},
        {"facing left at its limit", "800 40 1 1 699 1600 -1", 400, CS::StandLeft, true},
        {"turning right at its limit", "800 40 1 1 0 901 -1", 1200, CS::StandRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Giant& giant = loadGiant(c.giant);
        placePlayer(c.playerX, 40);
        giant.addHitPoints(-1);
        tick(giant, 43);
        EXPECT_EQ(c.after, giant.getState());
        EXPECT_EQ(c.facingLeft, giant.isFacingLeft());
        EXPECT_EQ(800.0, giant.getX());
        world->unload();
    }
}

TEST_F(GiantTest, DazedItYellsAndSleepsASecondLaterAndAHitMeanwhileStaggersItWithoutACough) {
    Giant& giant = loadGiant("800 40 1 1 0 1600 -1");
    placePlayer(600, 40);
    tick(giant, 10);
    ASSERT_EQ(250, giant.getAlertTimer());
    giant.setDazed();
    tick(giant);
    EXPECT_EQ(CS::DazedLeft, giant.getState());
    EXPECT_EQ(1, plays("bonkyell.ogg"));
    EXPECT_EQ(0, giant.getAlertTimer());
    EXPECT_FALSE(giant.isReactionShown());
    tick(giant, 39);
    EXPECT_EQ(CS::DazedLeft, giant.getState());
    tick(giant);
    EXPECT_EQ(CS::AsleepLeft, giant.getState());
    EXPECT_EQ(1, plays("bonkyell.ogg"));

    Giant& second = loadGiant("800 40 2 0 0 1600 -1");
    placePlayer(1200, 40);
    second.setDazed();
    tick(second, 5);
    second.addHitPoints(-1);
    tick(second);
    EXPECT_EQ(CS::GassedRight, second.getState());
    tick(second, 42);
    EXPECT_EQ(CS::RunRight, second.getState());
    EXPECT_EQ(0, plays("cough2.ogg"));
    EXPECT_EQ(1, plays("bonkyell.ogg"));
}

TEST_F(GiantTest, ADyingPlayerBehindStopsItFacingTheWayItFacesAfterATurnInTheSameUpdate) {
    // Running left, one step before its turn-back point; the player lies
    // dying behind it.
    Giant& giant = loadGiant("800 40 1 1 0 1600 -1");
    restore(
        giant,
        " 297.875 597.875 0 0 <CHARACTER> 3 2 2 6 1 <SPRITE> 401.875 40 -41 200 200 1 </SPRITE> </CHARACTER> "
        "</GIANT>");
    placePlayer(600, 40);
    player().die();
    ASSERT_TRUE(player().isDying());
    tick(giant);
    EXPECT_EQ(395.75, giant.getX());
    EXPECT_EQ(CS::StandRight, giant.getState());
    EXPECT_TRUE(giant.isFacingRight());
    EXPECT_TRUE(shows(giant, CS::StandRight));
    EXPECT_EQ(-1.0, giant.getTurnBackX());
    EXPECT_EQ(-1.0, giant.getPassX());
    // Standing, it does not watch a dying player.
    tick(giant, 100);
    EXPECT_EQ(CS::StandRight, giant.getState());
}

TEST_F(GiantTest, WithoutItsSoundsItStaggersAndSleepsSilently) {
    world->sounds().failLoad("cough2.ogg");
    world->sounds().failLoad("bonkyell.ogg");
    Giant& giant = loadGiant("800 40 1 1 0 1600 -1");
    placePlayer(1200, 40);
    giant.addHitPoints(-3);
    tick(giant, 43);
    EXPECT_EQ(CS::AsleepLeft, giant.getState());
    EXPECT_EQ(0, plays("cough2.ogg"));
}

TEST_F(GiantTest, AtAFloorsEndItStaysCarriedOnlyByTheFloorUnderIt) {
    // Three steps fit on the floor from 420; the fourth would take its
    // anchor off the end.
    for (const double carry : {0.0, 3.0}) {
        SCOPED_TRACE(carry);
        Giant& giant = loadGiant("440 40 6 1 0 1600 -1", floorAt(420, 1600, 40));
        // Far ahead of it and out of its way.
        placePlayer(100, 1100);
        tick(giant, 3);
        ASSERT_EQ(440.0 - 3 * step, giant.getX());
        map().getFloors().front()->setLastMove(carry, 0.0);
        tick(giant);
        EXPECT_EQ(440.0 - 3 * step + carry, giant.getX());
        EXPECT_EQ(40.0, giant.getY());
        EXPECT_EQ(CS::StandLeft, giant.getState());
        world->unload();
    }
}
