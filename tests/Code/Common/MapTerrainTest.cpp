// The terrain and contact questions that enemies, bombs and gas ask the map,
// against small maps written as level text: floors flat and sloped, walls
// from both sides, ceilings, obstacles, platforms, the map's edges and the
// figures standing about.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"
#include "tests/Code/Common/MapFixture.h"
#include "tests/Code/Common/MapTestAccess.h"

namespace {

// Every mover below is 40 px wide and 60 px high, anchored at its feet.
constexpr double halfWidth = 20.0;
// With feet on ground at 40 a mover's box spans 40 to 100 in height, so a wall from 40 to 300
// meets it and one from 200 to 400 hangs clear of it.
constexpr double height = 60.0;

// Serves both as the expected row of a table and as the result of a call. The offsets hold the
// step after the map has adjusted it, and they matter for a refused step too: a walker refused at
// a wall can still get a new dx.
struct Step {
    bool allowed;
    double dx;
    double dy;
    // Expected rows for terrain() and fly() leave this out, and neither helper sets it, so both
    // sides of the comparison hold the same default.
    int contact = Map::contactNone;
};

// Each helper builds the mover's box from its anchor x and feet, hands the map copies of dx and dy
// to change in place, and returns the verdict together with what became of them. The three differ
// in the map operation they ask: terrain alone, terrain with map edges and other characters, or
// barriers for bodies in the air.
class MapTerrainTest : public MapWorld {
protected:
    // The two wall flags come in the opposite order to the map's own parameters: here
    // checkWallsToPlayer is first, in collideWithTerrain the ignore flag is. A bare true as fifth
    // argument therefore asks for the check.
    Step terrain(double x, double bottom, double dx, double dy, bool checkWallsToPlayer = false,
                 bool ignoreWallsToPlayer = false, bool canPush = false) {
        Step step{false, dx, dy};
        step.allowed =
            map->collideWithTerrain(x, bottom, x - halfWidth, x + halfWidth, bottom + height, bottom,
                                    ignoreWallsToPlayer, checkWallsToPlayer, canPush, step.dx, step.dy);
        return step;
    }
    Step walk(double x, double bottom, double dx, double dy = 0.0, bool canPush = false,
              bool checkWallsToPlayer = false) {
        // The contact starts at -1 instead of the default, so that the value compared afterwards
        // is the one the map wrote.
        Step step{false, dx, dy, -1};
        step.allowed = map->collideWithTerrainAndCharacters(
            x, bottom, x - halfWidth, x + halfWidth, bottom + height, bottom, false, checkWallsToPlayer,
            canPush, step.dx, step.dy, step.contact);
        return step;
    }
    // A false result covers landings as well as walls: a landing on a slope, or on level ground
    // with reportFlatLanding set, refuses the step and returns in dy the distance to the surface.
    Step fly(double x, double bottom, double dx, double dy, bool reportFlatLanding = false) {
        Step step{false, dx, dy};
        step.allowed = map->collideWithBarriers(x, bottom, x - halfWidth, x + halfWidth, bottom + height,
                                                bottom, reportFlatLanding, step.dx, step.dy);
        return step;
    }
};

// Compares the offsets even when the step is refused, since callers get them back either way. The
// text names the table row in a failure message.
void expectStep(const Step& expected, const Step& actual, const char* what) {
    EXPECT_EQ(expected.allowed, actual.allowed) << what;
    EXPECT_DOUBLE_EQ(expected.dx, actual.dx) << what;
    EXPECT_DOUBLE_EQ(expected.dy, actual.dy) << what;
    EXPECT_EQ(expected.contact, actual.contact) << what;
}

// ------------------------------------------------------------ floors

TEST_F(MapTerrainTest, FloorsCarryAWalkerOverFlatAndSlopedGround) {
    // Flat ground with its surface at 40 up to x 1000, then a slope rising
    // half a pixel per pixel from 40 to 240.
    load(floorText(0, 1000, 40, 0) + floorText(1000, 1400, 240, 40, 0.5, 0.0));
    // The surface is taken at the x the step leads to: from 1100 by 10 it is 40 + 0.5 * 110 = 95,
    // so feet at 90 rise by 5 and feet at 100 sink by 5. Feet at 200 would have to drop 105, more
    // than the 10 of the step, and dy stays as it was. On the flat floor, feet at 45 are already
    // above its top of 40, so the same allowance does not help them.
    const struct {
        const char* what;
        double x, bottom, dx, dy;
        Step expected;
    } cases[] = {
        {"standing on flat ground", 500, 40, 5, -3, {true, 5, 0}},
        {"feet sunk into the floor are lifted onto it", 500, 30, 5, -3, {true, 5, 10}},
        {"feet above the floor's top find nothing", 500, 45, 5, -7, {false, 5, -7}},
        {"up the slope", 1100, 90, 10, 0, {true, 10, 5}},
        {"down the slope", 1110, 95, -10, 0, {true, -10, -5}},
        {"the surface at most |dx| below the feet", 1100, 100, 10, 0, {true, 10, -5}},
        {"the surface further below is no landing", 1100, 200, 10, -4, {false, 10, -4}},
        {"from flat ground onto the slope", 990, 40, 20, 0, {true, 20, 5}},
    };
    for (const auto& c : cases) {
        expectStep(c.expected, terrain(c.x, c.bottom, c.dx, c.dy), c.what);
    }
}

TEST_F(MapTerrainTest, TheFirstFloorInListOrderWinsAndAMovingFloorCarries) {
    // Two floors over the same ground: the first has its surface at 40, the
    // second at 35. A wall stands right in front of the walker.
    load(floorText(0, 1000, 40, 0) + floorText(0, 1000, 35, 0) + wallText(520, 560, 300, 40));
    // The second floor would leave feet at 35 where they are with dy 0, so the 5 shows which floor
    // was used.
    expectStep({true, 5, 5}, terrain(300, 35, 5, 0), "the first floor lifts the feet to 40");

    // The first floor moved 7 px to the right this frame: its load goes along.
    map->getFloors()[0]->setLastMove(7.0, 0.0);
    // The step comes back as -8 + 7 = -1, the whole movement including the floor's.
    expectStep({true, -1, 0}, terrain(400, 40, -8, 0), "the carry is added to the step");
    // A step that the carry cancels is allowed at once, wall or not.
    expectStep({true, 0, 0}, terrain(500, 40, -7, 0), "cancelled by the carry");
    // The carry counts for the wall test: 5 + 7 takes the box into the wall.
    expectStep({false, 20, 0}, terrain(500, 40, 5, 0), "stopped at the wall's face");
}

// ------------------------------------------------------------ walls and obstacles

TEST_F(MapTerrainTest, WallsStopAWalkerFromBothSides) {
    // The walls' bottoms lie at the floor's surface, so a walker on the ground overlaps W1 and W2
    // in height.
    load(floorText(0, 2000, 40, 0) +
         // W1, and W2 overlapping it on the right (listed second).
         wallText(600, 640, 300, 40) + wallText(620, 700, 300, 40) +
         // W3 hangs above a walker's head.
         wallText(1000, 1040, 400, 200));
    // From 570 the right edge goes from 590 to 605, past the face at 600, and dx becomes 600 - 570
    // = 30. From 730 the left edge reaches 695, and dx becomes 700 - 730 = -30. The anchor at 610
    // is past W1's face but still short of W2's at 620, and the step is allowed all the same, so
    // the wall listed first settles it.
    const struct {
        const char* what;
        double x, dx;
        Step expected;
    } cases[] = {
        {"from the left: the anchor goes to the face", 570, 15, {false, 30, 0}},
        {"from the right", 730, -15, {false, -30, 0}},
        {"an anchor already past the first wall's face goes on", 610, 5, {true, 5, 0}},
        {"a wall above the head is no wall", 970, 15, {true, 15, 0}},
        {"an anchor right at the face goes on", 600, 5, {true, 5, 0}},
    };
    for (const auto& c : cases) {
        expectStep(c.expected, terrain(c.x, 40, c.dx, 0), c.what);
    }
}

// This check concerns the whole stretch between the walker and the player, not the step itself,
// which is why dx comes back unchanged on a refusal instead of being set to a wall's face.
TEST_F(MapTerrainTest, AWallBetweenTheWalkerAndThePlayerRefusesTheStepWhenAsked) {
    // Ground, a high ledge on the left and a wall between them and the player.
    load(floorText(0, 2000, 40, 0) + floorText(0, 400, 340, 300) + wallText(1300, 1340, 300, 40));
    world->placePlayer(1800, 40);
    expectStep({false, 5, 0}, terrain(200, 40, 5, 0, true), "however far away");
    expectStep({false, -5, 0}, terrain(200, 40, -5, 0, true), "whichever way the walker goes");
    // With both flags set the ignore flag wins.
    expectStep({true, 5, 0}, terrain(200, 40, 5, 0, true, true), "ignored");
    expectStep({true, 5, 0}, terrain(200, 40, 5, 0, false), "not asked for");
    // On the player's side of the wall nothing stands between them.
    expectStep({true, 5, 0}, terrain(1500, 40, 5, 0, true), "same side");
    // A wall the walker does not overlap vertically does not count.
    world->placePlayer(1800, 400);
    // The player's feet at 400 are above the wall's top at 300, yet the step is still refused,
    // because the walker's box from 40 to 100 meets the wall.
    expectStep({false, 5, 0}, terrain(200, 40, 5, 0, true), "the walker's height decides");
    // On the ledge the walker's box spans 340 to 400, wholly above the wall's top at 300.
    expectStep({true, 5, 0}, terrain(200, 340, 5, 0, true), "the walker above the wall");
}

TEST_F(MapTerrainTest, ObstaclesStopWalkersAndLetPushersThroughOnlyWhenPushable) {
    load(floorText(0, 2000, 40, 0) +
         // A pushable crate at 800 and a fixed block at 1200.
         obstacleText(800, 70, 60, 60, true, 770, 830, 100, 40) +
         obstacleText(1200, 70, 60, 60, false, 1170, 1230, 100, 40) + wallText(1500, 1540, 300, 40));
    ASSERT_EQ(2u, map->getObstacles().size());
    // An obstacle sets dx to 0, where a wall sets it to the distance to its face. From 750 the
    // right edge would go from 770 to 795, into the crate that begins at 770. At 790 the box
    // already overlaps the crate, but the step leads away from its anchor at 800 and is let
    // through, so an overlapping walker can get free.
    const struct {
        const char* what;
        double x, dx;
        bool canPush;
        Step expected;
    } cases[] = {
        {"walking into the crate", 750, 25, false, {false, 0, 0}},
        {"pushing the crate", 750, 25, true, {true, 25, 0}},
        {"pushing the fixed block", 1150, 25, true, {false, 0, 0}},
        {"walking into the crate from the right", 850, -25, false, {false, 0, 0}},
        {"walking away from the crate's anchor", 790, -10, false, {true, -10, 0}},
        // With obstacles in the map a pusher is still stopped by walls.
        {"a pusher at a wall", 1470, 15, true, {false, 30, 0}},
    };
    for (const auto& c : cases) {
        expectStep(c.expected, terrain(c.x, 40, c.dx, 0, false, false, c.canPush), c.what);
    }
}

// ------------------------------------------------------------ walkers among others

TEST_F(MapTerrainTest, AWalkerStaysOnTheMapAndLooksForGroundAhead) {
    // Ground to 1000, a ledge 40 px lower to 1100, a pit with a wall standing
    // in it, ground again from 1200 to 2400.
    load(floorText(0, 1000, 40, 0) + floorText(1000, 1100, 0, -30) + wallText(1150, 1190, 300, -100) +
             floorText(1200, 2400, 40, 0),
         3000);
    // The map is 3000 wide and the box, not the anchor, is held inside it: from 30 the left edge
    // would land on 0, which is already refused. Ground is looked for at the leading edge, so from
    // 1075 the step to 1105 finds the pit beyond 1100. A missing floor leaves dx alone, while the
    // wall in the pit cuts it to 1150 - 1140 = 10 and is reported in place of the missing floor.
    const struct {
        const char* what;
        double x, bottom, dx;
        Step expected;
    } cases[] = {
        {"standing still: no ground ahead", 500, 40, 0, {false, 0, 0, Map::contactNoFloor}},
        {"the left edge of the map", 25, 40, -10, {false, 0, 0, Map::contactNone}},
        {"exactly onto the left edge", 30, 40, -10, {false, 0, 0, Map::contactNone}},
        {"the right edge of the map", 2975, 40, 10, {false, 0, 0, Map::contactNone}},
        {"a ledge 40 px below is ground ahead", 975, 40, 10, {true, 10, 0, Map::contactNone}},
        {"the pit", 1075, 0, 10, {false, 10, 0, Map::contactNoFloor}},
        {"a wall in the pit", 1140, 0, 20, {false, 10, 0, Map::contactWall}},
        {"from the right into the pit", 1225, 40, -10, {false, -10, 0, Map::contactNoFloor}},
    };
    for (const auto& c : cases) {
        expectStep(c.expected, walk(c.x, c.bottom, c.dx), c.what);
    }
}

TEST_F(MapTerrainTest, AWalkerKeepsTwentyPixelsOffAWall) {
    load(floorText(0, 3000, 40, 0) + wallText(1600, 1640, 300, 40) +
             obstacleText(2000, 70, 60, 60, true, 1970, 2030, 100, 40),
         3000);
    // The gap is measured from the anchor: from 1570 the walker may go to 1600 - 20 = 1580, so dx
    // is 10, where terrain() returns the full distance to a face. From 1700 the limit is 1640 + 20
    // = 1660, so dx is -40. An obstacle stops the walker with dx 0 and no contact, so the contact
    // alone does not tell it from free ground.
    const struct {
        const char* what;
        double x, dx;
        bool canPush;
        Step expected;
    } cases[] = {
        {"from the left", 1570, 15, false, {false, 10, 0, Map::contactWall}},
        {"from the right", 1700, -45, false, {false, -40, 0, Map::contactWall}},
        {"closer than 20 px already", 1590, 5, false, {true, 5, 0, Map::contactNone}},
        {"a pusher too, with an obstacle in the map", 1570, 15, true, {false, 10, 0, Map::contactWall}},
        {"into the obstacle", 1950, 25, false, {false, 0, 0, Map::contactNone}},
        {"pushing it", 1950, 25, true, {true, 25, 0, Map::contactNone}},
    };
    for (const auto& c : cases) {
        expectStep(c.expected, walk(c.x, 40, c.dx, 0, c.canPush), c.what);
    }
}

// A comrade with no room left beyond it stops the walker behind it before the two crowd together
// at a dead end. The same comrade with the walker further back, a bird, or one standing higher
// does not.
TEST_F(MapTerrainTest, AComradeAheadAtAFloorsEndAWallOrAnObstacleHoldsTheWalkerBack) {
    const std::string ground = floorText(1200, 2400, 40, 0) + wallText(1600, 1640, 300, 40) +
                               obstacleText(2000, 70, 60, 60, false, 1970, 2030, 100, 40);
    // The two obstacle rows differ in the step alone and pin the limit: from 1880 a step of 15 is
    // held and one of 10 is not. The wolf at 2350 holds a walker at 2300 but not one at 2200.
    const struct {
        const char* what;
        double comradeX, comradeY;
        int comradeType;
        double x, dx;
        Step expected;
    } cases[] = {
        {"near the floor's right end", 2350, 40, CharacterType::Wolf, 2300, 10, {false, 0, 0}},
        {"at the floor's very end", 2400, 40, CharacterType::Wolf, 2300, 10, {false, 0, 0}},
        {"the floor's end still far", 2350, 40, CharacterType::Wolf, 2200, 10, {true, 10, 0}},
        {"near the floor's left end", 1250, 40, CharacterType::Wolf, 1300, -10, {false, 0, 0}},
        {"before a wall", 1560, 40, CharacterType::Wolf, 1500, 10, {false, 0, 0}},
        {"a bird before a wall", 1560, 40, CharacterType::Bird, 1500, 10, {true, 10, 0}},
        {"a comrade standing higher", 1560, 100, CharacterType::Wolf, 1500, 10, {true, 10, 0}},
        {"before an obstacle", 1940, 40, CharacterType::Wolf, 1880, 15, {false, 0, 0}},
        {"the obstacle still too far", 1940, 40, CharacterType::Wolf, 1880, 10, {true, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The map is loaded anew for each row so that one comrade at a time stands on the ground.
        // The bird at 1560 would otherwise share its place with the wolf of the row before.
        load(ground + characterText(c.comradeType, c.comradeX, c.comradeY, 1), 3000);
        Step expected = c.expected;
        // Being held back by a comrade is reported as no contact, even when that comrade stands
        // before a wall or at a floor's end.
        expected.contact = Map::contactNone;
        expectStep(expected, walk(c.x, 40, c.dx), c.what);
    }
}

// ------------------------------------------------------------ flying and falling bodies

TEST_F(MapTerrainTest, FlyingAndFallingBodiesHitFloorsCeilingsAndWalls) {
    load(floorText(0, 1000, 40, 0) + floorText(1000, 1400, 240, 40, 0.5, 0.0) +
         ceilingText(200, 400, 320, 300) + wallText(600, 640, 300, 40));
    // Feet at 35 falling by 10 meet the surface at 40: unreported, the fall just ends with dy 0;
    // reported, dy is the 5 needed to reach the surface. A head at 235 + 60 = 295 rising by 10
    // would pass the ceiling at 300 and gets dy 0, not the remaining 5. Walls refuse the step but
    // leave dx as asked, unlike the walkers' operations.
    const struct {
        const char* what;
        double x, bottom, dx, dy;
        bool report;
        Step expected;
    } cases[] = {
        {"a fall ends on level ground", 100, 35, 0, -10, false, {true, 0, 0}},
        {"a bomb reports the level landing, snapped", 100, 35, 0, -10, true, {false, 0, 5}},
        {"a sloped landing ends the step", 1100, 85, 0, -10, false, {false, 0, 5}},
        {"landing before a wall still tests it", 570, 35, 15, -10, false, {false, 15, 0}},
        {"a rise stops under a ceiling", 300, 235, 0, 10, false, {true, 0, 0}},
        {"the ceiling further than the rise", 300, 225, 0, 10, false, {true, 0, 10}},
        {"into a wall from the right", 670, 100, -15, 0, false, {false, -15, 0}},
        {"over the wall", 670, 310, -15, 0, false, {true, -15, 0}},
        {"into a wall from the left, falling", 570, 100, 15, -10, false, {false, 15, -10}},
    };
    for (const auto& c : cases) {
        expectStep(c.expected, fly(c.x, c.bottom, c.dx, c.dy, c.report), c.what);
    }
}

TEST_F(MapTerrainTest, LandingPassesOverTheFloorsOfPlatformsThatAreNotBridges) {
    load(floorText(0, 1000, 40, 0) + platformText(250, 120, false, 200, 300, 140, 100) +
         platformText(450, 120, true, 400, 500, 140, 100));
    // Each platform brings a floor of its own into the same list as the ground, which is why
    // landing has to tell them apart.
    ASSERT_EQ(3u, map->getFloors().size());
    double dx = 0.0;
    double dy = 5.0;
    // The feet at 35 are within reach of the surface at 40, so it is the upward step alone that
    // rules out the landing.
    EXPECT_FALSE(map->landOnFloor(100, 0, 35, dx, dy)) << "rising";
    EXPECT_DOUBLE_EQ(5.0, dy);

    dy = -10.0;
    // The feet at 130 lie inside this floor's height, 100 to 140, just as in the bridge case
    // below. A failed landing leaves dy as it was.
    EXPECT_FALSE(map->landOnFloor(250, 0, 130, dx, dy)) << "a moving platform's floor";
    EXPECT_DOUBLE_EQ(-10.0, dy);

    // The feet are lifted from 130 to the surface at 140, so dy turns from -10 into 10.
    EXPECT_TRUE(map->landOnFloor(450, 0, 130, dx, dy)) << "a bridge";
    EXPECT_DOUBLE_EQ(10.0, dy);

    // The ground's own movement is added on landing: dx becomes 1 + 4 = 5, and dy is 40 - 38 = 2.
    map->getFloors()[0]->setLastMove(4.0, 0.0);
    dx = 1.0;
    dy = 0.0;
    EXPECT_TRUE(map->landOnFloor(100, 0, 38, dx, dy)) << "standing still counts as falling";
    EXPECT_DOUBLE_EQ(2.0, dy);
    EXPECT_DOUBLE_EQ(5.0, dx);
}

// ------------------------------------------------------------ sight

TEST_F(MapTerrainTest, AnIcicleDropsOnlyWithNoFloorBetweenItAndThePlayer) {
    load(floorText(0, 1000, 40, 0) + floorText(400, 600, 240, 200));
    world->placePlayer(500, 40);
    // The floor from 200 to 240 lies between the icicle's foot at 400 and the player at 40. The
    // ground the player stands on does not count as being in between, or none of these drops would
    // be clear.
    EXPECT_FALSE(map->hasClearDropToPlayer(500, 400, 490, 510, 430, 400)) << "a floor in between";
    // The player stands 200 px to the side and the answer is still true, so being above the player
    // is not part of this question.
    EXPECT_TRUE(map->hasClearDropToPlayer(300, 400, 290, 310, 430, 400)) << "beside the floor";
    EXPECT_TRUE(map->hasClearDropToPlayer(500, 150, 490, 510, 180, 150)) << "below the floor";
}

TEST_F(MapTerrainTest, WallsAndCeilingsBlockTheLineOfSight) {
    load(floorText(0, 2000, 40, 0) + wallText(600, 640, 200, 40) + ceilingText(300, 900, 320, 300));
    world->placePlayer(800, 40);
    // At 250 the looker's feet are above the wall's top at 200, and its view passes over. At 400
    // the ceiling from 300 to 320 separates it from the player at 40. From 1000 the wall lies
    // behind the player and does not matter.
    const struct {
        const char* what;
        double x, bottom;
        bool seen;
    } cases[] = {
        {"a wall in between", 400, 40, false},
        {"looking over the wall", 400, 250, true},
        {"above the ceiling", 400, 400, false},
        {"from beyond the player", 1000, 40, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.seen,
                  map->hasLineOfSightToPlayer(c.x, c.bottom, c.x - 20, c.x + 20, c.bottom + 60, c.bottom))
            << c.what;
    }
}

TEST_F(MapTerrainTest, GasIsClippedAtWallsAndUnderCeilings) {
    load(floorText(0, 2000, 40, 0) + wallText(600, 640, 300, 40) + ceilingText(200, 400, 320, 300));
    // A wall clips dx so that the cloud's centre, not its edge, ends at the face: from 590 by 20
    // it gets 600 - 590 = 10. A ceiling cancels the rise outright: a top at 295 rising by 10 gets
    // 0, not 5. In the last row x 195 is left of the ceiling but 195 + 10 = 205 is under it.
    const struct {
        const char* what;
        double x, top, dx, dy;
        double expectedDx, expectedDy;
    } cases[] = {
        {"into the wall from the left", 590, 120, 20, 0, 10, 0},
        {"into the wall from the right", 650, 120, -20, 0, -10, 0},
        {"inside the wall already", 620, 120, 5, 0, 5, 0},
        {"under the ceiling", 300, 295, 0, 10, 0, 0},
        {"the ceiling out of reach", 300, 285, 0, 10, 0, 10},
        {"the ceiling is looked for at the next x", 195, 295, 10, 10, 10, 0},
    };
    for (const auto& c : cases) {
        double dx = c.dx;
        double dy = c.dy;
        // There is no verdict to return here: the gas is not refused a step, it just gets a
        // shorter one through dx and dy.
        map->clipToWallsAndCeilings(c.x, c.top - 10, c.x - 5, c.x + 5, c.top, c.top - 10, dx, dy);
        EXPECT_DOUBLE_EQ(c.expectedDx, dx) << c.what;
        EXPECT_DOUBLE_EQ(c.expectedDy, dy) << c.what;
    }
}

// ------------------------------------------------------------ comrades

TEST_F(MapTerrainTest, AComradeDownedBehindOrShowingAReactionIsFound) {
    // The caller (1) at 500 facing right; comrades: 2 behind, 3 in front,
    // 4 far away, 5 high up.
    load(floorText(0, 2000, 40, 0) + characterText(CharacterType::Wolf, 500, 40, 1) +
         characterText(CharacterType::Wolf, 400, 40, 2) + characterText(CharacterType::Wolf, 600, 40, 3) +
         characterText(CharacterType::Wolf, 100, 40, 4) + characterText(CharacterType::Wolf, 700, 241, 5));
    // Asks for the caller's place with a range of 300 px. The result tells whether something was
    // found and alarm whether it is alarming; the two can differ, so both are checked.
    auto find = [&](bool facingLeft, bool& alarm) {
        return map->findCharacterInRange(500, 40, 300, facingLeft, alarm);
    };
    bool alarm = false;
    EXPECT_FALSE(find(false, alarm)) << "nobody downed, no reaction";

    labelled(3).setGassed();
    EXPECT_FALSE(find(false, alarm)) << "downed in front";
    EXPECT_FALSE(alarm);
    // Comrade 3 at 600 has not moved; turning the caller to the left puts it behind.
    EXPECT_TRUE(find(true, alarm)) << "downed behind a caller facing left";
    EXPECT_TRUE(alarm);

    alarm = false;
    // Comrade 3 is stood up again so that the next searches depend on 4 and 5 alone: 4 is 400 px
    // away, and 5 at 241 is 201 px higher than the caller.
    labelled(3).setState(CharacterState::StandRight);
    labelled(4).setGassed();
    labelled(5).setGassed();
    EXPECT_FALSE(find(true, alarm)) << "out of range, too high";
    labelled(5).setPosition(700, 240, labelled(5).getZ());
    EXPECT_TRUE(find(true, alarm)) << "200 px higher is still in range";
    // Both are stood up again, so whatever is found from here on comes from a reaction and not
    // from a downed comrade.
    labelled(4).setState(CharacterState::StandRight);
    labelled(5).setState(CharacterState::StandRight);

    // Comrade 3 (facing right, as the caller) shows a reaction picture.
    alarm = false;
    MapTestAccess::addReaction(*map, std::make_unique<Reaction>(&labelled(3), 500, 600, 140, false));
    // Found but not alarming: the reaction raises the alarm only after the comrade turns towards
    // the caller.
    EXPECT_TRUE(find(false, alarm)) << "a reaction of a comrade facing the same way";
    EXPECT_FALSE(alarm);
    labelled(3).faceLeft();
    EXPECT_TRUE(find(false, alarm)) << "a reaction of a comrade facing the caller";
    EXPECT_TRUE(alarm);
    // A picture moved in from the view's edge still belongs to its comrade.
    alarm = false;
    Reaction& shown = *map->getReactions().back();
    // The picture is moved away from its comrade's x of 600 to 560 and has to count all the same.
    shown.setPosition(560, 120, shown.getZ());
    EXPECT_TRUE(find(false, alarm)) << "a reaction moved into the view";
    EXPECT_TRUE(alarm);

    // The comrade moved on: its old picture no longer matches it.
    alarm = false;
    // Ten pixels are enough to part the comrade from its picture, which is still in the map's
    // list.
    labelled(3).setPosition(610, 40, labelled(3).getZ());
    EXPECT_FALSE(find(false, alarm));
    // A reaction at the caller's own x never counts.
    labelled(2).setPosition(500, 40, labelled(2).getZ());
    // The picture of comrade 3 remains in the list beside this one, so the result also relies on
    // it still not matching.
    MapTestAccess::addReaction(*map, std::make_unique<Reaction>(&labelled(2), 500, 500, 140, false));
    EXPECT_FALSE(find(false, alarm));
    // The alarm is never cleared.
    alarm = true;
    // Since a search that finds nothing leaves alarm as it was, a caller has to reset it before
    // each search, as this test does.
    EXPECT_FALSE(find(false, alarm));
    EXPECT_TRUE(alarm);
}

// A character is tested by its position, not its box. The limits that count are left <= x <= right
// and bottom <= y < top, so boxes stacked on each other do not both find a walker at their shared
// height.
TEST_F(MapTerrainTest, OtherWalkersInABoxAreFoundButNotTheAskerOrFliers) {
    load(floorText(0, 2000, 40, 0) + characterText(CharacterType::Thug, 500, 40, 1) +
         characterText(CharacterType::Bird, 560, 60, 2) + characterText(CharacterType::Thug, 600, 40, 3));
    Character* self = &labelled(1);
    EXPECT_FALSE(map->isOtherCharacterInBox(self, 450, 590, 100, 40)) << "only the asker and a bird";
    EXPECT_TRUE(map->isOtherCharacterInBox(self, 450, 600, 100, 40)) << "the right edge counts";
    EXPECT_TRUE(map->isOtherCharacterInBox(self, 600, 700, 41, 40)) << "the bottom edge counts";
    EXPECT_FALSE(map->isOtherCharacterInBox(self, 600, 700, 40, 0)) << "the top edge does not";
    // With no asker to leave out, the thug at 500 is found in the very box that was empty for it.
    EXPECT_TRUE(map->isOtherCharacterInBox(nullptr, 450, 590, 100, 40)) << "without an asker";
}

// ------------------------------------------------------------ whole steps

TEST(MapWholeSteps, WholeUnitsMoveOutTowardZero) {
    // The count is the whole units that can leave while something of at most one unit stays
    // behind, so a whole number keeps a full unit: 2.0 gives 1 and 1.0, but 2.5 gives 2 and 0.5.
    // Negative values mirror this, and count and remainder add up to the value given.
    const struct {
        double value, count, remainder;
    } cases[] = {
        {1.0, 0.0, 1.0},    {2.0, 1.0, 1.0},   {2.5, 2.0, 0.5},         {-2.5, -2.0, -0.5},
        {-1.0, 0.0, -1.0},  {0.0, 0.0, 0.0},   {0.25, 0.0, 0.25},       {-0.5, 0.0, -0.5},
        {-2.0, -1.0, -1.0}, {1.75, 1.0, 0.75}, {1e12, 1e12 - 1.0, 1.0},  // at once, not one unit at a time
    };
    for (const auto& c : cases) {
        double value = c.value;
        // Filled with a value that no row expects, so that a remainder left unwritten would show.
        double remainder = 99.0;
        // The first argument is both input and output: it goes in as the value and comes back as
        // the count.
        Map::splitWholeSteps(value, remainder);
        EXPECT_DOUBLE_EQ(c.count, value) << c.value;
        EXPECT_DOUBLE_EQ(c.remainder, remainder) << c.value;
    }
    // An infinite value has no usable count, so both results become 0, and the 0.5 put in
    // beforehand shows that the remainder is really overwritten.
    double value = std::numeric_limits<double>::infinity();
    double remainder = 0.5;
    Map::splitWholeSteps(value, remainder);
    EXPECT_EQ(0.0, value);
    EXPECT_EQ(0.0, remainder);
    // Not-a-number compares false with everything, so it would slip through a plain range test; it
    // has to end as 0 as well.
    value = std::nan("");
    Map::splitWholeSteps(value, remainder);
    EXPECT_EQ(0.0, value);
    EXPECT_EQ(0.0, remainder);
}

}  // namespace
