// The bird: its reach and one cry, the height it follows (a band 40 px
// narrower flying right), the sweep past the player with its turn-back and
// pass points, walls, the gassed or dazed fall onto the floor's surface, a
// bird put to sleep in the air, and one that meets no floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Bird.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

namespace {

// One 25 ms step at 170 px/s, and its climb or dive at 105 px/s.
constexpr double step = 4.25;
constexpr double climb = 2.625;

// A hunting bird's block at (x, y) in state 22 (left) or 23 (right).
std::string huntingBlock(double x, double y, bool left) {
    std::ostringstream out;
    out << " -1 -1 1 <CHARACTER> 1 2 2 " << (left ? 22 : 23) << ' ' << (left ? 1 : 0) << " <SPRITE> " << x
        << ' ' << y << " -41 40 40 1 </SPRITE> </CHARACTER> </BIRD>";
    return out.str();
}

}  // namespace

class BirdTest : public BeastWorld {
protected:
    Bird& loadBird(const std::string& fields, const std::string& terrain = "", int width = 1600) {
        load(terrain + characterRecord("9 " + fields + " -1"), width);
        return character<Bird>();
    }
    static void restore(Bird& bird, const std::string& content) {
        std::istringstream in(content);
        ASSERT_EQ(0, bird.read(in));
    }
};

TEST_F(BirdTest, APlayerWithinReachBelowOrLevelStartsTheHuntWithOneCry) {
    struct Case {
        const char* name;
        std::string bird;
        double playerX;
        double playerY;
        bool dying;
        bool hunts;
        // After the spotting frame; a player behind it has the bird turn to
        // him at once.
        double turnBackX;
        int state;
    };
    const Case cases[] = {
        {"straight below", "800 500 22 1", 800, 0, false, true, 500, CS::FlyLeft},
        {"too far below", "800 500 22 1", 800, -20, false, false, -1, CS::FlyLeft},
        {"level", "800 500 22 1", 800, 480, false, true, 500, CS::FlyLeft},
        {"feet 9 px above its top", "800 500 22 1", 800, 529, false, true, 500, CS::FlyLeft},
        {"feet 10 px above its top", "800 500 22 1", 800, 530, false, false, -1, CS::FlyLeft},
        {"behind it at the end of its reach", "800 500 22 1", 1220, 480, false, true, -1, CS::FlyRight},
        {"beyond its reach", "800 500 22 1", 1220.5, 480, false, false, -1, CS::FlyLeft},
        {"dying", "800 500 22 1", 800, 480, true, false, -1, CS::FlyLeft},
        {"flying right", "800 500 23 0", 700, 480, false, true, 1000, CS::FlyRight},
        {"turn-back point held to the map", "400 500 22 1", 200, 480, false, true, 0, CS::FlyLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bird& bird = loadBird(c.bird);
        placePlayer(c.playerX, c.playerY);
        if (c.dying) {
            player().die();
        }
        tick(bird);
        const bool hunts = c.hunts;
        EXPECT_EQ(hunts, bird.isSwooping());
        EXPECT_EQ(c.turnBackX, bird.getTurnBackX());
        EXPECT_EQ(c.state, bird.getState());
        EXPECT_EQ(hunts ? 1 : 0, plays("bird_cry.ogg"));
        // The spotting frame flies level.
        EXPECT_EQ(500.0, bird.getY());
        tick(bird, 50);
        EXPECT_EQ(hunts ? 1 : 0, plays("bird_cry.ogg"));
        EXPECT_TRUE(reactions.empty());
        world->unload();
    }
}

TEST_F(BirdTest, ABirdLoadedHuntingNeverCries) {
    Bird& bird = loadBird("1000 500 22 1");
    restore(bird, huntingBlock(1000, 500, true));
    placePlayer(900, 480);
    tick(bird, 100);
    EXPECT_TRUE(bird.isSwooping());
    EXPECT_EQ(0, plays("bird_cry.ogg"));
}

TEST_F(BirdTest, HuntingItFollowsThePlayersHeightInABand40PxNarrowerFlyingRight) {
    struct Case {
        const char* name;
        double x;
        double y;
        bool left;
        double playerX;
        int ticks;
        double levelY;
    };
    // The player's box reaches from 40 to 140.
    const Case cases[] = {
        {"diving left, down to the player's top", 3000, 500, true, 200, 138, 500 - 138 * climb},
        {"diving right, down to 40 px below his top", 100, 500, false, 3000, 153, 500 - 153 * climb},
        {"climbing left, up to his feet", 3000, -100, true, 200, 54, -100 + 54 * climb},
        {"climbing right, up to 40 px above his feet", 100, -100, false, 3000, 69, -100 + 69 * climb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bird& bird = loadBird("1000 500 22 1", "", 3200);
        restore(bird, huntingBlock(c.x, c.y, c.left));
        placePlayer(c.playerX, 40);
        tick(bird, c.ticks - 1);
        EXPECT_NE(c.levelY, bird.getY());
        tick(bird);
        EXPECT_EQ(c.levelY, bird.getY());
        // Level from then on, flying on.
        tick(bird, 20);
        EXPECT_EQ(c.levelY, bird.getY());
        EXPECT_EQ(c.x + (c.left ? -1 : 1) * (c.ticks + 20) * step, bird.getX());
        world->unload();
    }
}

TEST_F(BirdTest, ItSweepsPastThePlayerTurningBack300PxBeyondHim) {
    Bird& bird = loadBird("1000 140 22 1");
    placePlayer(600, 40);
    tick(bird);
    ASSERT_TRUE(bird.isSwooping());
    EXPECT_EQ(300.0, bird.getTurnBackX());
    // Its left edge reaches 300: about turn, rewound.
    tick(bird, 158);
    EXPECT_EQ(CS::FlyLeft, bird.getState());
    tick(bird);
    EXPECT_EQ(CS::FlyRight, bird.getState());
    EXPECT_TRUE(bird.isFacingRight());
    EXPECT_EQ(320.0, bird.getX());
    EXPECT_EQ(-1.0, bird.getTurnBackX());
    // Past the player flying right: the points.
    tick(bird, 66);
    EXPECT_EQ(600.5, bird.getX());
    EXPECT_EQ(600.5, bird.getPassX());
    EXPECT_EQ(900.5, bird.getTurnBackX());
    tick(bird, 66);
    EXPECT_EQ(881.0, bird.getX());
    EXPECT_EQ(CS::FlyLeft, bird.getState());
    // Back at the pass point with the player not ahead of it: about turn
    // again, without rewinding.
    tick(bird, 66);
    EXPECT_EQ(600.5, bird.getX());
    EXPECT_EQ(CS::FlyRight, bird.getState());
    EXPECT_TRUE(bird.isFacingRight());
    EXPECT_EQ(-1.0, bird.getPassX());
    // Flying right it dived to 40 px below the player's top; flying left it
    // stayed there, inside its band.
    EXPECT_EQ(140.0 - 16 * climb, bird.getY());
    EXPECT_EQ(1, plays("bird_cry.ogg"));
}

TEST_F(BirdTest, AWallTurnsItAboutAndWithThePlayerBeyondItComesBackAfter150Px) {
    Bird& bird = loadBird("500 500 22 1", wallAt(300, 340, 1000, 0));
    restore(bird, huntingBlock(500, 500, true));
    placePlayer(100, 500);
    tick(bird, 32);
    EXPECT_EQ(CS::FlyLeft, bird.getState());
    EXPECT_EQ(364.0, bird.getX());
    tick(bird);
    EXPECT_EQ(CS::FlyRight, bird.getState());
    EXPECT_EQ(364.0, bird.getX());
    EXPECT_EQ(514.0, bird.getTurnBackX());
    tick(bird, 31);
    EXPECT_EQ(CS::FlyLeft, bird.getState());
    EXPECT_EQ(495.75, bird.getX());
    EXPECT_EQ(-1.0, bird.getTurnBackX());
}

TEST_F(BirdTest, GassedItScreechesFallsAndSleepsOnTheFloorsSurface) {
    for (const int downed : {CS::GassedLeft, CS::DazedLeft}) {
        SCOPED_TRACE(downed);
        Bird& bird = loadBird("800 500 22 1", floorAt(0, 1600, 40));
        placePlayer(100, 1100);
        bird.setState(downed);
        tick(bird);
        EXPECT_TRUE(shows(bird, CS::GassedLeft));
        EXPECT_EQ(1, plays("bird_screech.ogg"));
        EXPECT_TRUE(bird.hasScreeched());
        double lowest = bird.getBottom();
        double fastest = 0.0;
        ASSERT_TRUE(tickUntil(
            bird,
            [&] {
                lowest = std::min(lowest, bird.getBottom());
                fastest = std::min(fastest, bird.getVerticalSpeed());
                return bird.isAsleep();
            },
            100));
        // The last fall step sank it into the floor; the landing brought it
        // up onto the surface, and asleep it lies one pixel lower.
        EXPECT_LT(lowest, 40.0);
        EXPECT_EQ(39.0, bird.getBottom());
        EXPECT_EQ(CS::AsleepLeft, bird.getState());
        EXPECT_EQ(800.0, bird.getX());
        EXPECT_EQ(DrawDepth::asleep, bird.getZ());
        EXPECT_GE(fastest, -840.0 - 45.0);
        EXPECT_LT(fastest, -840.0);
        EXPECT_EQ(1, plays("bird_screech.ogg"));
        // It stays, and its first Z comes 1020 ms later (34 frames of 30 ms;
        // the 41st update of 25 ms), 10 px left of it at its middle.
        tick(bird, 40);
        EXPECT_EQ(39.0, bird.getBottom());
        EXPECT_TRUE(bird.getSleepZs().empty());
        tick(bird);
        ASSERT_EQ(1u, bird.getSleepZs().size());
        EXPECT_EQ(bird.getLeft() - 10.0, bird.getSleepZs().at(0).getPosition()->x());
        EXPECT_EQ(bird.getY(), bird.getSleepZs().at(0).getPosition()->y());
        world->unload();
    }
}

TEST_F(BirdTest, ABirdPutToSleepInTheAirComesDownToTheFloorFirst) {
    // As the map does with downed creatures when the player comes in.
    Bird& bird = loadBird("800 500 23 0", floorAt(0, 1600, 40));
    bird.setGassed();
    bird.fallAsleep();
    bird.update(0, 0.0);
    EXPECT_EQ(499.0, bird.getY());
    tick(bird, 100);
    EXPECT_EQ(CS::AsleepRight, bird.getState());
    EXPECT_EQ(39.0, bird.getBottom());
    tick(bird, 10);
    EXPECT_EQ(39.0, bird.getBottom());
}

TEST_F(BirdTest, ABirdThatMeetsNoFloorIsGoneBelowTheMap) {
    Bird& bird = loadBird("800 500 22 1");
    bird.setGassed();
    ASSERT_TRUE(tickUntil(
        bird, [&] { return bird.isAsleep(); }, 1000));
    EXPECT_LT(bird.getTop(), -1000.0);
    const double y = bird.getY();
    tick(bird, 50);
    EXPECT_EQ(y, bird.getY());
}

TEST_F(BirdTest, WithoutItsSoundsItStillHuntsAndFallsSilently) {
    world->sounds().failLoad("bird_cry.ogg");
    world->sounds().failLoad("bird_screech.ogg");
    Bird& bird = loadBird("800 500 22 1", floorAt(0, 1600, 40));
    placePlayer(800, 480);
    tick(bird);
    EXPECT_TRUE(bird.isSwooping());
    bird.setGassed();
    tick(bird);
    EXPECT_TRUE(bird.hasScreeched());
    ASSERT_TRUE(tickUntil(
        bird, [&] { return bird.isAsleep(); }, 100));
    EXPECT_EQ(0, plays("bird_cry.ogg"));
    EXPECT_EQ(0, plays("bird_screech.ogg"));
}
