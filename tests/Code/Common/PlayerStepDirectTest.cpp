// The player step taken apart from the rest of the frame: the grenade made
// from the player's request before anything flies it, and the allocations
// of settled frames (AllocationCounter). Frames that play a sound are left
// out of the counts: the test's sound recorder keeps a list of the calls it
// sees.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Base/App/SpecialKey.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/AllocationCounter.h"
#include "tools/harness/WorldHarness.h"

// The map's private steps that these tests call on their own.
class MapTestAccess {
public:
    static void createThrownGrenade(Map& map, double g) { map.createThrownGrenade(g); }
};

namespace {

std::string barrierText(double left, double right, double top, double bottom, const std::string& extra = "") {
    std::ostringstream text;
    text << "<BARRIER> <EDGES> " << left << ' ' << right << ' ' << top << ' ' << bottom
         << " </EDGES> <OFFSET> " << top - bottom << " </OFFSET> " << extra << "</BARRIER>";
    return text.str();
}

// Map 1, 1600 by 1200 at gravity 1800, the player's feet at (x, y).
std::string levelWith(const std::string& body, double x, double y) {
    std::ostringstream text;
    text << "<LEVEL>\n<PLAYER_X> " << x << " </PLAYER_X> <PLAYER_Y> " << y << " </PLAYER_Y>\n<CAMERA_X> " << x
         << " </CAMERA_X> <CAMERA_Y> " << y << " </CAMERA_Y>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n"
         << "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
            "<GRAVITY> 1800 </GRAVITY>\n"
         << body << "</MAP>\n</LEVEL>\n";
    return text.str();
}

class PlayerStepDirect : public testing::Test {
protected:
    // Each step is one map frame of its length.
    PlayerStepDirect() { world.setMapFramePerStep(true); }

    void start(const std::string& body, double x, double y) {
        world.writeLevel("test.xml", levelWith(body, x, y));
        ASSERT_EQ(0, world.load("test.xml"));
        world.draw();
    }

    Map& map() const { return *world.map(); }
    Player& hero() const { return world.player(); }

    // Allocations made by count frames of 30 ms.
    long countFrames(int count) {
        AllocationCounter::begin();
        for (int i = 0; i < count; ++i) {
            world.step();
        }
        return AllocationCounter::end();
    }

    WorldHarness world;
};

}  // namespace

TEST_F(PlayerStepDirect, AHandGrenadeStartsAtTheHeadOrJustUnderACeiling) {
    // The grenade (40 by 40) is made centred on the head (200); a ceiling
    // whose bottom lies at 230 still touches its top (220), one at 221 does
    // not.
    const struct {
        const char* name;
        std::string ceiling;
        double y;
        bool stopped;
    } cases[] = {
        {"open", "", 200.0, false},
        {"ceiling touching", "<CEILING> " + barrierText(300, 500, 240, 220) + " </CEILING>\n", 199.0, true},
        {"ceiling just above", "<CEILING> " + barrierText(300, 500, 240, 220.5) + " </CEILING>\n", 200.0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("<FLOOR> " + barrierText(0, 1600, 100, 0) + " </FLOOR>\n" + c.ceiling, 400, 100);
        world.sounds().clearCalls();
        world.pressChar(' ');
        world.steps(3);
        world.releaseChar(' ');
        // The request stands once "throw.ogg" has played; the next frame
        // would take it.
        ASSERT_TRUE(world.stepUntil([&] { return world.plays("throw.ogg") == 1; }, 20));
        ASSERT_TRUE(map().getGrenades().empty());
        const double vx = hero().getThrowVelocityX();
        const double vy = hero().getThrowVelocityY();
        MapTestAccess::createThrownGrenade(map(), 54.0);
        ASSERT_EQ(1u, map().getGrenades().size());
        const Grenade& grenade = *map().getGrenades().front();
        EXPECT_DOUBLE_EQ(400.0, grenade.getX());
        EXPECT_DOUBLE_EQ(c.y, grenade.getY());
        EXPECT_DOUBLE_EQ(-30.0, grenade.getZ());
        EXPECT_DOUBLE_EQ(40.0, grenade.getWidth());
        EXPECT_DOUBLE_EQ(40.0, grenade.getHeight());
        EXPECT_DOUBLE_EQ(vx, grenade.getVelocityX());
        EXPECT_DOUBLE_EQ(c.stopped ? 54.0 : vy, grenade.getVelocityY());
        EXPECT_TRUE(grenade.isLobbed());
        // Taken once only.
        MapTestAccess::createThrownGrenade(map(), 54.0);
        EXPECT_EQ(1u, map().getGrenades().size());
        world.unload();
    }
}

TEST_F(PlayerStepDirect, ALauncherShellStartsFiftyPixelsAboveTheFeet) {
    start("<FLOOR> " + barrierText(0, 1600, 100, 0) + " </FLOOR>\n", 400, 100);
    hero().setArmed(true);
    hero().faceLeft();
    world.pressChar(' ');
    MapTestAccess::createThrownGrenade(map(), 54.0);
    ASSERT_EQ(1u, map().getGrenades().size());
    const Grenade& shell = *map().getGrenades().front();
    EXPECT_DOUBLE_EQ(400.0, shell.getX());
    EXPECT_DOUBLE_EQ(150.0, shell.getY());
    EXPECT_DOUBLE_EQ(-630.0, shell.getVelocityX());
    EXPECT_DOUBLE_EQ(0.0, shell.getVelocityY());
    EXPECT_FALSE(shell.isLobbed());
}

TEST_F(PlayerStepDirect, SettledFramesAllocateNothing) {
    // A pushable block, a wall and a platform moving along over a floor
    // that turns slippery at its right end.
    const std::string body =
        "<FLOOR> " + barrierText(0, 1200, 100, 0) + " </FLOOR>\n<FLOOR> " +
        barrierText(1200, 1600, 100, 0, "<SLIPPERY> 1 </SLIPPERY> ") + " </FLOOR>\n<WALL> " +
        barrierText(40, 80, 400, 0) + " </WALL>\n<CEILING> " + barrierText(0, 1600, 1100, 1080) +
        " </CEILING>\n"
        "<OBSTACLE> <LOCATION> 700 120 60 60 </LOCATION> <PROPERTIES> 1 0 0 0 </PROPERTIES> <FLOOR> " +
        barrierText(670, 730, 150, 124) + " </FLOOR> <WALL> " + barrierText(670, 730, 150, 90) +
        " </WALL> </OBSTACLE>\n"
        "<PLATFORM> <LOCATION> 300 600 200 20 </LOCATION> <WAYPOINTS> 2 300 600 1100 600 </WAYPOINTS> "
        "<FLOOR> " +
        barrierText(200, 400, 610, 584) + " </FLOOR> </PLATFORM>\n";
    // Riding the platform, dropped onto it from above.
    start(body, 300, 650);
    ASSERT_TRUE(world.stepUntil([&] { return !hero().isAirborne() && !hero().isJumping(); }, 30));
    const double before = hero().getX();
    EXPECT_EQ(0, countFrames(30)) << "riding";
    EXPECT_GT(hero().getX(), before + 60.0);

    hero().setPosition(620.0, 100.0, hero().getZ());
    world.step();
    EXPECT_EQ(0, countFrames(100)) << "standing";

    world.press(SK_RIGHT);
    world.step();
    EXPECT_EQ(0, countFrames(40)) << "walking and pushing the block";
    EXPECT_TRUE(map().getObstacles().front()->isPushed());
    world.release(SK_RIGHT);
    world.press(SK_LEFT);
    world.step();
    EXPECT_EQ(0, countFrames(150)) << "walking to the wall and against it";
    EXPECT_NEAR(80.0, hero().getX(), 1e-9);
    world.release(SK_LEFT);

    // Sliding on the slippery floor.
    hero().setPosition(1250.0, 100.0, hero().getZ());
    world.press(SK_RIGHT);
    world.steps(3);
    world.release(SK_RIGHT);
    EXPECT_EQ(0, countFrames(30)) << "sliding";

    // A jump (its sound is made before counting), then the fall.
    hero().setPosition(500.0, 100.0, hero().getZ());
    world.step();
    world.press(SK_CTRL);
    EXPECT_EQ(0, countFrames(20)) << "jumping and falling";
    world.release(SK_CTRL);
    ASSERT_TRUE(world.stepUntil([&] { return !hero().isJumping(); }, 30));

    // The dying fall (the death sound is made before counting).
    hero().die();
    hero().setVerticalSpeed(630.0);
    EXPECT_EQ(0, countFrames(20)) << "dying";
}
