// The player step of the map's frame on the world harness: jumps and falls
// at the level's gravity, landings on flat, sloped, moving, conveyor and
// slippery floors, walls, ceilings, obstacles, Dozers, hazards and the dying
// fall, the fall out of the map, doors, switches, throws and the launcher
// shot. Every case plays real frames through Level::update with the keys the
// game screen would hand the level.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Switch.h"
#include "tests/Code/Common/FrameFixture.h"
#include "tools/harness/Route.h"
#include "tools/harness/RoutePlayer.h"

namespace CS = CharacterState;

namespace {

constexpr double mapWidth = 1600.0;
// The floor along the whole map: surface at 100.
constexpr double ground = 100.0;

std::string groundFloor() {
    return floorRecord(0, mapWidth, ground, 0);
}

std::string wallRecord(double left, double right, double top, double bottom) {
    return "<WALL> " + barrier(left, right, top, bottom) + " </WALL>\n";
}

std::string ceilingRecord(double left, double right, double top, double bottom) {
    return "<CEILING> " + barrier(left, right, top, bottom) + " </CEILING>\n";
}

// A Dozer record (its shape carries an id) at (x, y) in that state.
std::string dozerRecord(double x, double y, int state) {
    std::ostringstream text;
    text << "<CHARACTER> " << CharacterType::Dozer << ' ' << x << ' ' << y << ' ' << state
         << " 0 0 5000 11 -1 </CHARACTER>\n";
    return text.str();
}

// A free-standing hazard centred at (x, y).
std::string hazardRecord(double x, double y, double w, double h) {
    std::ostringstream text;
    text << "<HAZARD> <LOCATION> " << x << ' ' << y << ' ' << w << ' ' << h << " </LOCATION> </HAZARD>\n";
    return text.str();
}

// A door centred at (x, y), 80 by 120, leading to (map, toX, toY).
std::string doorRecord(double x, double y, int map, double toX, double toY, bool locked = false, int id = 0) {
    std::ostringstream text;
    text << "<DOOR> " << x << ' ' << y << " 80 120 " << map << ' ' << toX << ' ' << toY << " <LOCKED> "
         << (locked ? 1 : 0) << " </LOCKED>";
    if (id != 0) {
        text << " <ID> " << id << " </ID>";
    }
    text << " </DOOR>\n";
    return text.str();
}

class PlayerStep : public FrameTest {
protected:
    // Map 1 (1600 by 1200) with the body, the player's feet at (x, y); the
    // map is drawn once so that the level takes keys.
    void start(const std::string& body, double x, double y, const std::string& otherMaps = "",
               double gravity = 1800.0) {
        load(levelText(x, y, mapBlock(1, static_cast<int>(mapWidth), 1200, body, gravity) + otherMaps));
        world.draw();
    }

    Player& hero() const { return world.player(); }

    // Falling at the fastest fall speed, as after a long drop.
    void fallAtFullSpeed() {
        hero().startJump();
        hero().setVerticalSpeed(-840.0);
    }

    // Steps until the player has landed (not in a jump, not airborne); the
    // number of frames, or -1.
    int framesToLand(int maxFrames = 200, int ms = 30) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            world.step(ms);
            if (!hero().isJumping() && !hero().isAirborne()) {
                return frame;
            }
        }
        return -1;
    }

    int diedAt() const {
        for (const WorldEvent& event : world.events()) {
            if (event.kind == WorldEvent::Kind::Died) {
                return static_cast<int>(event.frame);
            }
        }
        return -1;
    }
};

}  // namespace

// ---------------------------------------------------------------- jumping

TEST_F(PlayerStep, JumpPeakAndAirTimeFollowTheLevelGravityAndTheStep) {
    // The launch is 700 px/s; each frame moves by the speed before that
    // frame's gravity step. Peak (feet above the floor) and frames in the air
    // worked out from those two rules.
    const struct {
        double gravity;
        int ms;
        double peak;
        int frames;
    } cases[] = {
        {1800.0, 30, 146.64, 27},
        {1800.0, 10, 139.62, 79},
        {1500.0, 30, 174.0, 33},
        {2000.0, 17, 128.52, 43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << ", " << c.ms << " ms");
        start(groundFloor(), 400, ground, "", c.gravity);
        world.sounds().clearCalls();
        world.press(SK_CTRL);
        ASSERT_DOUBLE_EQ(700.0, hero().getVerticalSpeed());
        double peak = ground;
        int frames = 0;
        while (frames < 300 && (hero().isJumping() || hero().isAirborne())) {
            world.step(c.ms);
            ++frames;
            peak = std::max(peak, hero().getY());
        }
        EXPECT_NEAR(c.peak, peak - ground, 1e-6);
        EXPECT_EQ(c.frames, frames);
        // Landed on the surface, at rest, the jump sounded once and the
        // launched jump never counts as a long fall.
        EXPECT_DOUBLE_EQ(ground, hero().getY());
        EXPECT_DOUBLE_EQ(0.0, hero().getVerticalSpeed());
        EXPECT_DOUBLE_EQ(400.0, hero().getX());
        EXPECT_EQ(1, world.plays("jump1.ogg"));
        EXPECT_EQ(0, world.plays("fall.ogg"));
        world.release(SK_CTRL);
        world.unload();
    }
}

// The jump of the map's rules at each step it may be run at: from a run along
// level ground at gravity 1800, jump held (a full jump) or let go after 150 ms
// (a short one), the keys at the same times at every step through the route
// player. The figures grow with the step; the game's world steps at 2 ms, so
// the 2 ms ones are the game's at every frame rate (the level compiler plays
// its jumps at that step too); each stays within the range docs/levels.md
// gives.
TEST_F(PlayerStep, JumpFiguresAtEveryStepStayWithinWhatTheLevelDocsPromise) {
    struct Figures {
        double apex;    // feet above the ground
        double length;  // from the take-off to the landing
    };
    auto measure = [&](int ms, int holdMs) {
        start(groundFloor(), 200, ground);
        Route route;
        std::string error;
        const std::string text =
            "level test.xml\nlimit 3000ms\n0 press right\n300ms hold jump " + std::to_string(holdMs) + "ms\n";
        EXPECT_TRUE(Route::parse(text, route, error)) << error;
        RoutePlayer player(world, route, ms);
        EXPECT_EQ(0, player.start());
        Figures figures{0.0, -1.0};
        double takeOff = -1.0;
        while (player.advance()) {
            if (takeOff < 0.0 && hero().isJumping()) {
                // The frame that launched it moved on from the last spot on
                // the ground.
                takeOff = hero().getX() - hero().getVelocityX() * ms / 1000.0;
            }
            figures.apex = std::max(figures.apex, hero().getY() - ground);
            if (takeOff >= 0.0 && !hero().isJumping() && !hero().isAirborne()) {
                figures.length = hero().getX() - takeOff;
                break;
            }
        }
        world.unload();
        return figures;
    };
    // What docs/levels.md promises, at any frame step from 2 to 30 ms.
    const Figures fullLeast{136.5, 163.5};
    const Figures fullMost{147.0, 170.5};
    const Figures shortLeast{84.5, 96.0};
    const Figures shortMost{89.0, 101.0};
    const struct {
        int ms;
        Figures full;
        Figures shortJump;
    } cases[] = {
        {2, {136.81, 163.80}, {85.02, 96.60}},
        {5, {137.87, 164.85}, {85.43, 97.65}},
        {17, {142.09, 167.79}, {88.37, 99.96}},
        {30, {146.64, 170.10}, {88.80, 100.80}},
    };
    Figures lastFull{0.0, 0.0};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms");
        const Figures full = measure(c.ms, 600);
        const Figures shortJump = measure(c.ms, 150);
        EXPECT_NEAR(c.full.apex, full.apex, 0.01);
        EXPECT_NEAR(c.full.length, full.length, 0.01);
        EXPECT_NEAR(c.shortJump.apex, shortJump.apex, 0.01);
        EXPECT_NEAR(c.shortJump.length, shortJump.length, 0.01);
        EXPECT_GE(full.apex, fullLeast.apex);
        EXPECT_LE(full.apex, fullMost.apex);
        EXPECT_GE(full.length, fullLeast.length);
        EXPECT_LE(full.length, fullMost.length);
        EXPECT_GE(shortJump.apex, shortLeast.apex);
        EXPECT_LE(shortJump.apex, shortMost.apex);
        EXPECT_GE(shortJump.length, shortLeast.length);
        EXPECT_LE(shortJump.length, shortMost.length);
        // A longer frame never jumps lower or shorter.
        EXPECT_GT(full.apex, lastFull.apex);
        EXPECT_GT(full.length, lastFull.length);
        lastFull = full;
    }
}

TEST_F(PlayerStep, AFrameOfNoTimeMovesNothing) {
    start(groundFloor(), 400, ground);
    world.press(SK_CTRL);
    world.steps(5);
    const double y = hero().getY();
    const double speed = hero().getVerticalSpeed();
    world.step(0);
    world.step(-30);
    EXPECT_DOUBLE_EQ(y, hero().getY());
    EXPECT_DOUBLE_EQ(speed, hero().getVerticalSpeed());
    EXPECT_TRUE(hero().isJumping());
}

TEST_F(PlayerStep, WalkingOffALedgeFallsWithTheFallSoundOnce) {
    // A ledge ending at 500 above the ground floor.
    start(groundFloor() + floorRecord(0, 500, 600, 574), 480, 600);
    world.press(SK_RIGHT);
    world.steps(4);
    world.release(SK_RIGHT);
    EXPECT_TRUE(hero().isAirborne());
    ASSERT_GT(framesToLand(), 0);
    EXPECT_DOUBLE_EQ(ground, hero().getY());
    // The speed passed -640 px/s on the way down.
    EXPECT_EQ(1, world.plays("fall.ogg"));
}

TEST_F(PlayerStep, AJumpUnderTwoCeilingsStopsAtTheLowerOneWhateverTheirOrder) {
    // The head starts at 200 and crosses 250 and 252 in the same (third)
    // frame of the jump.
    const std::string low = ceilingRecord(300, 500, 270, 250);
    const std::string high = ceilingRecord(300, 500, 280, 252);
    for (const std::string& ceilings : {low + high, high + low}) {
        start(groundFloor() + ceilings, 400, ground);
        world.press(SK_CTRL);
        world.steps(2);
        EXPECT_LT(hero().getTop(), 250.0);
        world.step();
        EXPECT_DOUBLE_EQ(250.0, hero().getTop());
        EXPECT_DOUBLE_EQ(0.0, hero().getVerticalSpeed());
        world.steps(2);
        EXPECT_LT(hero().getTop(), 250.0);
        EXPECT_GT(framesToLand(), 0);
        EXPECT_DOUBLE_EQ(ground, hero().getY());
        world.release(SK_CTRL);
        world.unload();
    }
}

// ---------------------------------------------------------------- landing

TEST_F(PlayerStep, LandingAtTheFastestFallOfA30MsStep) {
    // One frame of the fastest fall moves 25.2 px. A floor is landed on when
    // the feet after the move lie in its box, at most at the surface (1 px
    // above it without horizontal intent) and the surface lies at most one
    // such step above the feet before the move.
    const struct {
        const char* name;
        std::string floors;
        double x;
        // Feet above the surface under x at the start.
        double above;
        // The key held, 0 for none.
        int key;
        int frames;
        double surface;
    } cases[] = {
        {"flat, a step above", floorRecord(0, 1600, 300, 200), 400, 25.0, 0, 1, 300},
        {"flat, just above", floorRecord(0, 1600, 300, 200), 400, 0.5, 0, 1, 300},
        {"flat, above the box after one step", floorRecord(0, 1600, 300, 200), 400, 25.3, 0, 2, 300},
        {"flat, walking", floorRecord(0, 1600, 300, 200), 400, 25.3, SK_RIGHT, 2, 300},
        // A floor whose surface lies 5 px under its top: the feet may stop
        // 1 px above it without horizontal intent, not while walking.
        {"surface under the top, still", "<FLOOR> " + barrier(0, 1600, 300, 200, 95) + " </FLOOR>\n", 400,
         26.0, 0, 1, 295},
        {"surface under the top, walking", "<FLOOR> " + barrier(0, 1600, 300, 200, 95) + " </FLOOR>\n", 400,
         26.0, SK_LEFT, 2, 295},
        // Feet already inside a thick floor, 20 px under its surface: they
        // snap up onto it.
        {"inside the floor", floorRecord(0, 1600, 300, 200), 400, -20.0, 0, 1, 300},
        {"sloped",
         "<FLOOR> <BARRIER> <EDGES> 200 1000 600 0 </EDGES> <OFFSET> 100 </OFFSET> <SLOPE> 0.5 "
         "</SLOPE> </BARRIER> </FLOOR>\n",
         600, 25.0, 0, 1, 300},
        {"conveyor",
         "<FLOOR> <BARRIER> <EDGES> 0 1600 300 200 </EDGES> <OFFSET> 100 </OFFSET> <CONVEYOR> 1 "
         "300 </CONVEYOR> </BARRIER> </FLOOR>\n",
         400, 12.0, 0, 1, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.floors, c.x, c.surface + c.above);
        fallAtFullSpeed();
        if (c.key != 0) {
            world.press(c.key);
        }
        // The player's own x moves while walking; the surface is flat there.
        EXPECT_EQ(c.frames, framesToLand(5));
        EXPECT_DOUBLE_EQ(c.surface, hero().getY());
        EXPECT_DOUBLE_EQ(0.0, hero().getVerticalSpeed());
        if (c.key == 0) {
            // Standing, also on the conveyor: nothing moves the player on.
            world.steps(10);
            EXPECT_DOUBLE_EQ(c.x, hero().getX());
            EXPECT_DOUBLE_EQ(c.surface, hero().getY());
        }
        world.unload();
    }
}

TEST_F(PlayerStep, TheGroundHoldsFeetUpToOnePixelAboveItsSurface) {
    // A still floor whose box reaches 5 px above its surface (295).
    const struct {
        double above;
        bool held;
    } cases[] = {{0.0, true}, {1.0, true}, {1.5, false}, {-3.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.above);
        start("<FLOOR> " + barrier(0, 1600, 300, 200, 95) + " </FLOOR>\n", 400, 295.0 + c.above);
        world.step();
        EXPECT_EQ(!c.held, hero().isAirborne());
        if (c.held) {
            // Snapped onto the surface, up or down.
            EXPECT_DOUBLE_EQ(295.0, hero().getY());
        } else {
            EXPECT_DOUBLE_EQ(296.5, hero().getY());
        }
        world.unload();
    }
}

TEST_F(PlayerStep, WalkingUpAndDownASlopeKeepsTheFeetOnItsSurface) {
    // Surface 100 + 0.5 (x - 200) from x 200 to 1000.
    start(
        "<FLOOR> <BARRIER> <EDGES> 200 1000 600 0 </EDGES> <OFFSET> 100 </OFFSET> <SLOPE> 0.5 </SLOPE> "
        "</BARRIER> </FLOOR>\n",
        400, 200);
    for (int key : {SK_RIGHT, SK_LEFT}) {
        world.press(key);
        for (int i = 0; i < 20; ++i) {
            world.step();
            EXPECT_NEAR(100.0 + 0.5 * (hero().getX() - 200.0), hero().getY(), 1e-9);
            EXPECT_FALSE(hero().isAirborne());
        }
        world.release(key);
    }
    EXPECT_NEAR(400.0, hero().getX(), 1e-9);
}

TEST_F(PlayerStep, AMovingPlatformIsLandedOnAndCarriesThePlayer) {
    // Platforms move 105 px/s on each axis toward their next waypoint.
    const struct {
        const char* name;
        const char* waypoints;
    } cases[] = {
        {"sideways", "2 500 300 1100 300"},
        {"down", "2 500 300 500 150"},
        {"up", "2 500 300 500 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The floor's box reaches 5 px above its surface (310): a floor that
        // sank keeps the feet only while they stay inside its box.
        const std::string platform =
            std::string("<PLATFORM> <LOCATION> 500 300 200 20 </LOCATION> <WAYPOINTS> ") + c.waypoints +
            " </WAYPOINTS> <FLOOR> " + barrier(400, 600, 315, 284, 26) + " </FLOOR> </PLATFORM>\n";
        start(groundFloor() + platform, 500, 330);
        fallAtFullSpeed();
        ASSERT_EQ(1, framesToLand(5));
        const Platform& moving = *map().getPlatforms().at(0);
        const Barrier& floor = *moving.getFloorBarrier();
        EXPECT_DOUBLE_EQ(floor.surfaceAt(hero().getX()), hero().getY());
        const double offsetX = hero().getX() - moving.getX();
        const double startX = moving.getX();
        const double startY = moving.getY();
        for (int i = 0; i < 30; ++i) {
            world.step();
            EXPECT_NEAR(offsetX, hero().getX() - moving.getX(), 1e-9);
            EXPECT_NEAR(floor.surfaceAt(hero().getX()), hero().getY(), 1e-9);
            EXPECT_FALSE(hero().isAirborne());
        }
        EXPECT_GT(std::abs(moving.getX() - startX) + std::abs(moving.getY() - startY), 60.0);
        // Walking on it: the walk adds to the carry.
        world.press(SK_RIGHT);
        for (int i = 1; i <= 5; ++i) {
            world.step();
            EXPECT_NEAR(offsetX + 6.3 * i, hero().getX() - moving.getX(), 1e-9);
            EXPECT_NEAR(floor.surfaceAt(hero().getX()), hero().getY(), 1e-9);
        }
        world.release(SK_RIGHT);
        world.unload();
    }
}

TEST_F(PlayerStep, ALiftComingDownToTheGroundLeavesThePlayerStandingThere) {
    // The ground's floor comes first in the map's list, so it holds the
    // feet: the lift's surface reaches them (310 down to 100) and goes back
    // up without the player, who has to jump on.
    const std::string lift =
        "<PLATFORM> <LOCATION> 500 300 200 20 </LOCATION> <WAYPOINTS> 2 500 300 500 90 </WAYPOINTS> "
        "<FLOOR> " +
        barrier(400, 600, 315, 284, 26) + " </FLOOR> </PLATFORM>\n";
    start(groundFloor() + lift, 500, ground);
    const Platform& moving = *map().getPlatforms().at(0);
    double lowest = moving.getY();
    for (int i = 0; i < 140; ++i) {
        world.step();
        lowest = std::min(lowest, moving.getY());
        EXPECT_DOUBLE_EQ(ground, hero().getY());
        EXPECT_FALSE(hero().isAirborne());
    }
    // It turned at 90, within the frame that passed it.
    EXPECT_GE(lowest, 90.0);
    EXPECT_LT(lowest, 90.0 + 3.15);
    EXPECT_GT(moving.getY(), 200.0);
}

TEST_F(PlayerStep, APlatformSwitchedOffStopsCarryingThePlayer) {
    // A platform running sideways and one running down, each switched off
    // (hidden, as a switch does) while the player rides it: it stops, and
    // so does the player standing on it.
    for (const char* waypoints : {"2 500 300 1100 300", "2 500 300 500 150"}) {
        SCOPED_TRACE(waypoints);
        const std::string platform =
            std::string("<PLATFORM> <LOCATION> 500 300 200 20 </LOCATION> <WAYPOINTS> ") + waypoints +
            " </WAYPOINTS> <FLOOR> " + barrier(400, 600, 315, 284, 26) + " </FLOOR> </PLATFORM>\n";
        start(groundFloor() + platform, 500, 310);
        Platform& moving = *map().getPlatforms().at(0);
        world.steps(10);
        ASSERT_FALSE(hero().isAirborne());
        moving.setVisible(false);
        world.step();
        const double platformX = moving.getX();
        const double platformY = moving.getY();
        const double x = hero().getX();
        const double y = hero().getY();
        world.steps(10);
        EXPECT_EQ(platformX, moving.getX());
        EXPECT_EQ(platformY, moving.getY());
        EXPECT_DOUBLE_EQ(x, hero().getX());
        EXPECT_DOUBLE_EQ(y, hero().getY());
        EXPECT_FALSE(hero().isAirborne());
        world.unload();
    }
}

TEST_F(PlayerStep, ASlideOnASlipperyFloorGoesAsFarAtAnyStep) {
    // The kept speed over the floor loses 40 px/s each second: a slide from
    // walking (210 px/s) moves on for 5.25 s less a frame (174 frames at
    // 30 ms) and covers 551 px less a frame's walk, whatever the frame.
    for (int ms : {30, 17, 5}) {
        SCOPED_TRACE(testing::Message() << ms << " ms");
        const double dt = ms / 1000.0;
        start(
            "<FLOOR> <BARRIER> <EDGES> 0 1600 100 0 </EDGES> <OFFSET> 100 </OFFSET> <SLIPPERY> 1 "
            "</SLIPPERY> </BARRIER> </FLOOR>\n",
            200, ground);
        world.press(SK_RIGHT);
        world.steps(5, ms);
        world.release(SK_RIGHT);
        EXPECT_NEAR(210.0, hero().getVelocityX(), 1e-9);
        EXPECT_NEAR(210.0, hero().getSlideSpeed(), 1e-9);
        const double releasedAt = hero().getX();
        int sliding = 0;
        for (int i = 0; i < 6000 / ms; ++i) {
            const double before = hero().getX();
            world.step(ms);
            if (hero().getX() - before > 1e-9) {
                ++sliding;
            }
        }
        EXPECT_NEAR(5250.0 - ms, sliding * ms, ms);
        // 210 x 5.25 / 2, less a frame's worth.
        EXPECT_NEAR(551.25 - 210.0 * dt / 2, hero().getX() - releasedAt, 210.0 * dt);
        EXPECT_DOUBLE_EQ(0.0, hero().getVelocityX());
        EXPECT_DOUBLE_EQ(0.0, hero().getSlideSpeed());
        world.unload();
    }
}

// ------------------------------------------------------------ walls, edges

TEST_F(PlayerStep, WallsAndMapEdgesStopAWalk) {
    // A wall stops the centre on its near edge; a map edge stops the walk
    // once the centre is within the half width (50 px) of it.
    const struct {
        const char* name;
        double startX;
        int key;
        double stopX;
        bool exact;
    } cases[] = {
        {"a wall, walking right", 600, SK_RIGHT, 700, true},
        {"a wall, walking left", 850, SK_LEFT, 740, true},
        {"the left map edge", 80, SK_LEFT, 50, false},
        {"the right map edge", 1520, SK_RIGHT, 1550, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(groundFloor() + wallRecord(700, 740, 400, 0), c.startX, ground);
        world.press(c.key);
        world.steps(40);
        if (c.exact) {
            EXPECT_NEAR(c.stopX, hero().getX(), 1e-9);
        } else if (c.key == SK_LEFT) {
            EXPECT_LE(hero().getX(), c.stopX);
            EXPECT_GT(hero().getX(), c.stopX - 6.3);
        } else {
            EXPECT_GE(hero().getX(), c.stopX);
            EXPECT_LT(hero().getX(), c.stopX + 6.3);
        }
        const double x = hero().getX();
        world.step();
        EXPECT_DOUBLE_EQ(x, hero().getX());
        world.unload();
    }
}

TEST_F(PlayerStep, AtAMapEdgeTheProbeStillLiesAStepBeyond) {
    // The walk is held at the edge, but floors and hazards are looked for
    // where the step would have taken the player (6.3 px further).
    const struct {
        const char* name;
        std::string body;
        double x;
        int key;
        bool dies;
        bool falls;
    } cases[] = {
        {"a hazard beyond the left edge", groundFloor() + hazardRecord(20, 150, 20, 20), 50, SK_LEFT, true,
         false},
        {"a hazard beyond the right edge", groundFloor() + hazardRecord(1580, 150, 20, 20), 1550, SK_RIGHT,
         true, false},
        {"no floor under the probe", floorRecord(45, mapWidth, ground, 0), 50, SK_LEFT, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.body, c.x, ground);
        // Standing there is safe.
        world.step();
        ASSERT_FALSE(hero().isDying());
        ASSERT_FALSE(hero().isAirborne());
        world.press(c.key);
        world.step();
        EXPECT_DOUBLE_EQ(c.x, hero().getX());
        EXPECT_EQ(c.dies, hero().isDying());
        EXPECT_EQ(c.falls, hero().isAirborne());
        world.release(c.key);
        world.unload();
    }
}

TEST_F(PlayerStep, FireHeldWhileWalkingHoldsThePlayerStill) {
    start(groundFloor(), 400, ground);
    world.pressChar(' ');
    world.press(SK_RIGHT);
    world.steps(10);
    EXPECT_DOUBLE_EQ(400.0, hero().getX());
    world.release(SK_RIGHT);
}

// -------------------------------------------------------------- obstacles

TEST_F(PlayerStep, AFixedObstacleStopsTheCentreAtItsNearEdge) {
    start(groundFloor() + obstacleRecord(700, 120, 60, 60, false), 600, ground);
    world.press(SK_RIGHT);
    world.steps(40);
    EXPECT_NEAR(670.0, hero().getX(), 1e-9);
    EXPECT_DOUBLE_EQ(700.0, map().getObstacles().at(0)->getX());
}

TEST_F(PlayerStep, APushedObstacleMovesWithThePlayerAndFallsOffItsLedge) {
    // A ledge (surface 300) ending at 800; the block rests on it with its
    // bottom 10 px under the surface; the ground lies at 100.
    start(groundFloor() + floorRecord(0, 800, 300, 200) + obstacleRecord(700, 320, 60, 60, true), 600, 300);
    Obstacle& block = *map().getObstacles().at(0);
    world.press(SK_RIGHT);
    // Walk up to the block: the first frame whose probe enters its wall
    // pushes it by the walking step.
    while (!block.isPushed()) {
        world.step();
        ASSERT_LT(world.frame(), 100);
    }
    const double gap = block.getX() - hero().getX();
    for (int i = 0; i < 10; ++i) {
        world.step();
        EXPECT_TRUE(block.isPushed());
        EXPECT_NEAR(gap, block.getX() - hero().getX(), 1e-9);
    }
    // Pushed until its centre leaves the ledge, then it falls and lands on
    // the ground with one crash.
    while (block.getX() <= 800.0) {
        world.step();
        ASSERT_LT(world.frame(), 300);
    }
    world.release(SK_RIGHT);
    // The first frame of the fall still carries the last push.
    const double pushedX = block.getX();
    world.step();
    ASSERT_LT(block.getFallSpeed(), 0.0);
    EXPECT_NEAR(pushedX + 6.3, block.getX(), 1e-9);
    const double fallX = block.getX();
    ASSERT_TRUE(world.stepUntil([&] { return block.getFallSpeed() == 0.0; }, 100));
    EXPECT_DOUBLE_EQ(fallX, block.getX());
    EXPECT_NEAR(ground - 10.0 + 30.0, block.getY(), 1e-9);
    EXPECT_EQ(1, world.plays("crash_block.ogg"));
}

TEST_F(PlayerStep, AnObstaclePushedIntoAWallPassesThePlayer) {
    // The block's centre would enter the wall at 760: the block goes behind
    // the player's centre and the player to where the block stood.
    start(groundFloor() + wallRecord(760, 800, 400, 0) + obstacleRecord(725, 120, 60, 60, true), 600, ground);
    Obstacle& block = *map().getObstacles().at(0);
    world.press(SK_RIGHT);
    double lastX = hero().getX();
    bool passed = false;
    for (int i = 0; i < 40 && !passed; ++i) {
        const double blockRight = block.getRight();
        const double heroX = hero().getX();
        world.step();
        if (block.getX() < heroX) {
            // Moved so that its right edge sits on the player's old centre;
            // the player's right edge on the block's old right edge; no push.
            EXPECT_NEAR(heroX, block.getRight(), 1e-9);
            EXPECT_NEAR(blockRight, hero().getRight(), 1e-9);
            EXPECT_FALSE(block.isPushed());
            passed = true;
        }
        lastX = hero().getX();
    }
    EXPECT_TRUE(passed);
    EXPECT_GT(lastX, 700.0);
}

TEST_F(PlayerStep, AnObstacleAgainstACharacterIsNotPushed) {
    useDummyFor(CharacterType::Wolf);
    // The stand-in (20 wide) covers x 696 to 716, where the block's centre
    // would go.
    start(groundFloor() + obstacleRecord(700, 120, 60, 60, true) +
              characterRecord(CharacterType::Wolf, 706, ground),
          600, ground);
    Obstacle& block = *map().getObstacles().at(0);
    world.press(SK_RIGHT);
    world.steps(40);
    EXPECT_DOUBLE_EQ(700.0, block.getX());
    EXPECT_FALSE(block.isPushed());
    // The player walked up to the block and no further.
    EXPECT_LT(hero().getX(), 700.0);
    const double x = hero().getX();
    world.step();
    EXPECT_DOUBLE_EQ(x, hero().getX());
}

TEST_F(PlayerStep, ABlockPushedToTheMapEdgeStaysPushedWithoutMoving) {
    // No wall at the right edge of the map: the player pushes the block until
    // his walk is held 50 px from the edge. Still walking into it, he keeps
    // pushing (the push sound goes on) but neither moves.
    start(groundFloor() + obstacleRecord(1500, 120, 60, 60, true), 1400, ground);
    Obstacle& block = *map().getObstacles().at(0);
    world.press(SK_RIGHT);
    ASSERT_TRUE(world.stepUntil([&] { return hero().getX() >= mapWidth - 50.0; }, 100));
    world.step();
    const double heroX = hero().getX();
    const double blockX = block.getX();
    ASSERT_LT(block.getLeft(), heroX + 6.3);
    for (int i = 0; i < 5; ++i) {
        world.step();
        EXPECT_TRUE(block.isPushed());
        EXPECT_DOUBLE_EQ(blockX, block.getX());
        EXPECT_DOUBLE_EQ(heroX, hero().getX());
    }
    world.release(SK_RIGHT);
    world.step();
    EXPECT_FALSE(block.isPushed());
}

TEST_F(PlayerStep, AnObstaclePushedAgainstAnotherStopsAtItsEdge) {
    // The pushed block (60 wide, at 700 or 900) meets a second one; neither
    // goes into the other, the second stays put and the player stops.
    const struct {
        const char* name;
        bool otherPushable;
        bool left;
    } cases[] = {
        {"a pushable block, walking right", true, false},
        {"a fixed block, walking right", false, false},
        {"a pushable block, walking left", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double blockX = c.left ? 900.0 : 700.0;
        const double otherX = c.left ? 780.0 : 820.0;
        start(groundFloor() + obstacleRecord(blockX, 120, 60, 60, true) +
                  obstacleRecord(otherX, 120, 60, 60, c.otherPushable),
              c.left ? 1000.0 : 600.0, ground);
        Obstacle& block = *map().getObstacles().at(0);
        const Obstacle& other = *map().getObstacles().at(1);
        const int key = c.left ? SK_LEFT : SK_RIGHT;
        world.press(key);
        world.steps(60);
        // Pushed right up to the other's near edge (the last step cut
        // short), the player's centre as far behind it as while pushing.
        const double gap = c.left ? block.getLeft() - other.getRight() : other.getLeft() - block.getRight();
        EXPECT_NEAR(0.0, gap, 1e-9);
        EXPECT_NEAR(c.left ? block.getRight() : block.getLeft(), hero().getX(), 6.3);
        EXPECT_DOUBLE_EQ(otherX, other.getX());
        EXPECT_FALSE(block.isPushed());
        const double x = hero().getX();
        world.step();
        EXPECT_DOUBLE_EQ(x, hero().getX());
        world.release(key);
        world.unload();
    }
}

TEST_F(PlayerStep, ABlockRestingOnThePushedOneDoesNotStopIt) {
    // The upper block rests on the lower one (sunk 10 px into its top),
    // straight above it or overhanging the edge that leads the push by less
    // or more than one walking step.
    const struct {
        const char* name;
        double overhang;
        bool left;
    } cases[] = {
        {"straight above", 0.0, false},
        {"overhanging by 3 px", 3.0, false},
        {"overhanging by 20 px", 20.0, false},
        {"overhanging by 20 px, walking left", 20.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double lowerX = c.left ? 900.0 : 700.0;
        const double upperX = lowerX + (c.left ? -c.overhang : c.overhang);
        start(groundFloor() + obstacleRecord(lowerX, 120, 60, 60, true) +
                  obstacleRecord(upperX, 180, 60, 60, true),
              c.left ? 1000.0 : 600.0, ground);
        Obstacle& lower = *map().getObstacles().at(0);
        const Obstacle& upper = *map().getObstacles().at(1);
        world.steps(10);
        ASSERT_EQ(map().findObstacleSupport(upper, 0.0), lower.getFloorBarrier());
        const int key = c.left ? SK_LEFT : SK_RIGHT;
        world.press(key);
        world.steps(40);
        // Pushed on past where the upper block stood.
        EXPECT_GT(c.left ? lowerX - lower.getX() : lower.getX() - lowerX, 100.0);
        world.release(key);
        world.unload();
    }
}

// ----------------------------------------------------------------- Dozers

TEST_F(PlayerStep, ARunningDozerPushesThePlayerBack) {
    useDummyFor(CharacterType::Dozer);
    // The stand-in (20 wide) walks at 50 px/s and never moves by itself.
    const struct {
        const char* name;
        double dozerX;
        int state;
        std::string wall;
        // The key held, 0 for none.
        int key;
        double dx;
        int stateAfter;
    } cases[] = {
        {"standing, it runs left", 405, CS::RunLeft, "", 0, -1.5, CS::RunLeft},
        {"standing, into a wall", 405, CS::RunLeft, wallRecord(380, 398.6, 400, 0), 0, 0.0, CS::RunRight},
        {"standing, it stands", 405, CS::StandLeft, "", 0, 0.0, CS::StandLeft},
        {"walking left, it runs right", 390, CS::RunRight, "", SK_LEFT, 1.5, CS::RunRight},
        {"walking left, it runs left", 390, CS::RunLeft, "", SK_LEFT, -6.3, CS::RunLeft},
        {"walking left, into a wall", 390, CS::RunRight, wallRecord(401.4, 420, 400, 0), SK_LEFT, 0.0,
         CS::RunLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(groundFloor() + c.wall + dozerRecord(c.dozerX, ground, c.state), 400, ground);
        if (c.key != 0) {
            world.press(c.key);
        }
        world.step();
        EXPECT_NEAR(400.0 + c.dx, hero().getX(), 1e-9);
        EXPECT_EQ(c.stateAfter, map().getCharacters().at(0)->getState());
        world.unload();
    }
}

// A real Dozer met head-on, from either side, with the player walking into
// it or standing in its way: at a long frame as at short ones it pushes the
// player back at its own speed, and its middle never gets past the player's.
// Walking into it the two close by both their steps in a frame (12.6 px at
// 30 ms), more than the old window from the probe (10 px less the walk's
// step) that let a long frame carry the player through.
TEST_F(PlayerStep, ADozerMetHeadOnPushesThePlayerBackAtAnyStep) {
    // The dozer starts 0, 4 or 8 px further off (about a third of the closing
    // at 30 ms apart): where its blade stands in the frame it first reaches
    // the player.
    for (int ms : {30, 17, 5}) {
        for (bool fromLeft : {true, false}) {
            for (bool walking : {true, false}) {
                for (int offset : {0, 4, 8}) {
                    SCOPED_TRACE(testing::Message()
                                 << ms << " ms, the dozer from the " << (fromLeft ? "left" : "right")
                                 << (walking ? ", walking into it" : ", standing") << ", " << offset
                                 << " px further");
                    start(groundFloor() + dozerRecord(fromLeft ? 400 - offset : 1200 + offset, ground,
                                                      fromLeft ? CS::RunRight : CS::RunLeft),
                          800, ground);
                    if (walking) {
                        world.press(fromLeft ? SK_LEFT : SK_RIGHT);
                    }
                    const Character& dozer = *map().getCharacters().at(0);
                    const double away = fromLeft ? 1.0 : -1.0;  // the dozer's way
                    const double closing = (walking ? 420.0 : 210.0) * ms / 1000.0;
                    // Met within 1.7 s; checked from about 2 s to about 3 s.
                    const int checked = 2000 / ms;
                    const int frames = 3000 / ms;
                    double checkedX = 0.0;
                    for (int frame = 1; frame <= frames; ++frame) {
                        world.step(ms);
                        const double gap = away * (hero().getX() - dozer.getX());
                        ASSERT_GT(gap, 0.0) << "through the dozer at " << frame * ms << " ms";
                        if (frame == checked) {
                            checkedX = hero().getX();
                            // Held where the blade first passed the player's middle.
                            EXPECT_LT(gap, 50.0);
                            EXPECT_GE(gap, 50.0 - closing - 1e-9);
                        }
                    }
                    EXPECT_FALSE(hero().isDying());
                    EXPECT_EQ(fromLeft ? CS::RunRight : CS::RunLeft, dozer.getState());
                    // Pushed along at 210 px/s, whatever the key held.
                    EXPECT_NEAR(away * 210.0 * (frames - checked) * ms / 1000.0, hero().getX() - checkedX,
                                1e-6);
                    world.unload();
                }
            }
        }
    }
}

// ------------------------------------------------------- hazards and death

TEST_F(PlayerStep, AHazardInTheStripAroundTheProbeKills) {
    // The strip is x +- 15 between the feet and the head, edges excluded.
    const struct {
        const char* name;
        std::string hazard;
        bool kills;
    } cases[] = {
        {"at the feet", hazardRecord(400, 110, 20, 20), true},
        {"left edge at x + 15", hazardRecord(425, 150, 20, 20), false},
        {"left edge at x + 14", hazardRecord(424, 150, 20, 20), true},
        {"right edge at x - 15", hazardRecord(375, 150, 20, 20), false},
        {"below the feet", hazardRecord(400, 90, 20, 20), false},
        {"above the head", hazardRecord(400, 210, 20, 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(groundFloor() + c.hazard, 400, ground);
        world.step();
        EXPECT_EQ(c.kills, hero().isDying());
        world.unload();
    }
}

TEST_F(PlayerStep, AHammersHazardKillsOnlyWhileTheHammerIsShown) {
    // The hammer hangs still (top and bottom heights equal); its hazard
    // covers the player.
    const std::string hammer =
        "<HAMMER> <LOCATION> 400 400 60 60 400 400 </LOCATION> <HAZARD> <LOCATION> 400 150 80 80 </LOCATION> "
        "</HAZARD> <ID> 7 </ID> </HAMMER>\n";
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        start(groundFloor() + hammer, 400, ground);
        map().getHammers().at(0)->setVisible(shown);
        world.steps(3);
        EXPECT_EQ(shown, hero().isDying());
        world.unload();
    }
}

TEST_F(PlayerStep, AHammersRiseSetsTheMomentToRunUnderIt) {
    // A hammer as the level compiler writes one: 80 px, resting on the
    // ground, its hazard 72 px, rising the given cells of 40 px at 105 px/s
    // and dropping fast. A player walking right from 200 toward it (at 400)
    // sets off at each of 90 frames (more than a cycle); count the starts
    // that get past: none for three cells, about 0.4 s of a cycle for four,
    // about 0.9 s for five.
    const struct {
        int rise;
        int fewest;
        int most;
    } cases[] = {
        {3, 0, 0},
        {4, 10, 18},
        {5, 25, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rise);
        const double bottomY = ground + 40.0;
        const double topY = bottomY + 40.0 * c.rise;
        std::ostringstream hammer;
        hammer << "<HAMMER> <LOCATION> 400 " << topY << " 80 80 " << topY << ' ' << bottomY
               << " </LOCATION> <HAZARD> <LOCATION> 400 " << topY
               << " 72 72 </LOCATION> </HAZARD> </HAMMER>\n";
        int passed = 0;
        for (int wait = 0; wait < 90; ++wait) {
            start(groundFloor() + hammer.str(), 200, ground);
            world.setRestartOnDeath(false);
            world.steps(wait);
            world.press(SK_RIGHT);
            ASSERT_TRUE(world.stepUntil([&] { return hero().isDying() || hero().getX() > 520.0; }, 100));
            passed += hero().isDying() ? 0 : 1;
            world.release(SK_RIGHT);
            world.unload();
        }
        EXPECT_GE(passed, c.fewest);
        EXPECT_LE(passed, c.most);
    }
}

TEST_F(PlayerStep, DeathOnAHazardHopsThenFallsThroughEverythingOutOfView) {
    start(groundFloor() + hazardRecord(460, 150, 20, 20), 400, ground);
    world.setRestartOnDeath(false);
    world.sounds().clearCalls();
    world.press(SK_RIGHT);
    const int lives = hero().getLives();
    // The probe enters the strip at the frame whose x + 6.3 passes 435.
    int killedAt = 0;
    while (!hero().isDying()) {
        world.step();
        ASSERT_LT(world.frame(), 50);
    }
    killedAt = static_cast<int>(world.frame());
    // The killing frame still moved the player and ends with the hop speed.
    EXPECT_EQ(CS::DyingRight, hero().getState());
    EXPECT_DOUBLE_EQ(630.0, hero().getVerticalSpeed());
    EXPECT_FALSE(map().isIntentRight());
    EXPECT_EQ(1, world.plays("death.ogg"));
    const double x = hero().getX();

    double peak = hero().getY();
    while (diedAt() < 0) {
        world.step();
        peak = std::max(peak, hero().getY());
        ASSERT_LT(world.frame(), killedAt + 200);
    }
    // With the camera at y 300: 62 frames, the last of which finds the head
    // more than 1000 px under the camera and costs the life. The hop rises
    // 119.88 px first, then the fall goes through the floor.
    EXPECT_EQ(killedAt + 62, diedAt());
    EXPECT_NEAR(ground + 119.88, peak, 1e-6);
    EXPECT_LT(hero().getTop(), 300.0 - 1000.0);
    EXPECT_DOUBLE_EQ(x, hero().getX());
    EXPECT_EQ(lives - 1, hero().getLives());
    EXPECT_DOUBLE_EQ(cameraX(), map().getRememberedCameraX());
    EXPECT_DOUBLE_EQ(cameraY(), map().getRememberedCameraY());
}

TEST_F(PlayerStep, TheCameraStaysWhereThePlayerDiedUntilTheFallLeavesItsView) {
    // High up in a tall map, the view centred on the player (camera y 800):
    // a falling player would pull the view down, a dying one does not.
    load(levelText(800, 800,
                   mapBlock(1, 1600, 2000,
                            floorRecord(0, 1600, 800, 700) + floorRecord(0, 1600, ground, 0) +
                                hazardRecord(800, 850, 20, 20))));
    world.draw();
    world.setRestartOnDeath(false);
    ASSERT_EQ(800.0, cameraY());
    world.step();
    ASSERT_TRUE(hero().isDying());
    const double x = cameraX();
    while (diedAt() < 0) {
        world.step();
        ASSERT_EQ(x, cameraX());
        ASSERT_EQ(800.0, cameraY());
        ASSERT_LT(world.frame(), 200);
    }
    // The life is lost once the head is more than 1000 px under the camera.
    EXPECT_LT(hero().getTop(), 800.0 - 1000.0);
    EXPECT_GT(hero().getTop(), -Map::fallOutDepth);
    EXPECT_DOUBLE_EQ(800.0, map().getRememberedCameraY());
}

TEST_F(PlayerStep, APlayerFallingOutOfTheMapDiesAndTheFallEnds) {
    // No floor under the player: the fall ends more than 1000 px under the
    // map's bottom edge, as on a hazard, then the dying fall reports it.
    start(floorRecord(0, 200, 100, 0), 400, ground);
    world.setRestartOnDeath(false);
    double topBefore = hero().getTop();
    while (!hero().isDying()) {
        topBefore = hero().getTop();
        world.step();
        ASSERT_LT(world.frame(), 200);
        if (!hero().isDying()) {
            EXPECT_GE(topBefore, -Map::fallOutDepth);
        }
    }
    EXPECT_LT(topBefore, -Map::fallOutDepth);
    const long killedAt = world.frame();
    ASSERT_TRUE(world.stepUntil([&] { return diedAt() >= 0; }, 5));
    EXPECT_EQ(killedAt + 1, diedAt());
}

// ---------------------------------------------------------------- doors

TEST_F(PlayerStep, WalkingIntoADoorRisesFortyPixelsThenSwitchesMap) {
    // Door at 600 (box 560..640, 70..190) to map 2 at (300, 200).
    const std::string map2 = mapBlock(2, 1600, 1200, floorRecord(0, 1600, 200, 100));
    start(groundFloor() + doorRecord(600, 130, 2, 300, 200), 610, ground, map2);
    Map* first = world.map();
    world.press(SK_UP);
    world.step();
    EXPECT_EQ(CS::MoveBack, hero().getState());
    EXPECT_DOUBLE_EQ(600.0, hero().getX());
    EXPECT_EQ(map().getDoors().at(0).get(), map().getDoorEntered());
    // 70 px/s: the start y is 40 px up in the 21st frame after the first.
    for (int i = 0; i < 20; ++i) {
        world.step();
        ASSERT_EQ(first, world.map());
        EXPECT_NEAR(ground + 2.1 * (i + 1), hero().getY(), 1e-9);
    }
    world.step();
    ASSERT_NE(first, world.map());
    EXPECT_EQ(2, world.map()->getId());
    EXPECT_DOUBLE_EQ(300.0, hero().getX());
    EXPECT_DOUBLE_EQ(200.0, hero().getY());
    EXPECT_FALSE(hero().isMovingBack());
    EXPECT_EQ(nullptr, first->getDoorEntered());
    EXPECT_NE(0.0, first->getRememberedCameraY());
    world.release(SK_UP);
    // Standing on the new map's floor.
    world.steps(5);
    EXPECT_DOUBLE_EQ(200.0, hero().getY());
}

TEST_F(PlayerStep, ALockedDoorPlaysItsSoundAndIsNotEntered) {
    start(groundFloor() + doorRecord(600, 130, 1, 100, 100, true), 600, ground);
    world.sounds().clearCalls();
    world.press(SK_UP);
    world.step();
    EXPECT_EQ(1, world.plays("locked.ogg"));
    EXPECT_FALSE(map().isIntentUp());
    EXPECT_EQ(nullptr, map().getDoorEntered());
    EXPECT_NE(CS::MoveBack, hero().getState());
    world.steps(10);
    EXPECT_EQ(1, world.plays("locked.ogg"));
    EXPECT_DOUBLE_EQ(ground, hero().getY());
}

TEST_F(PlayerStep, ADoorBarredByAnObstacleIsNotEntered) {
    start(groundFloor() + doorRecord(600, 130, 1, 100, 100) + obstacleRecord(650, 120, 60, 60), 600, ground);
    world.press(SK_UP);
    world.steps(5);
    EXPECT_EQ(nullptr, map().getDoorEntered());
    EXPECT_FALSE(hero().isMovingBack());
    EXPECT_TRUE(map().isIntentUp());
}

TEST_F(PlayerStep, ASwitchOpensALockedDoorWhichThenLeadsOn) {
    // Switch at 400 (box 385..415, 135..185) wired to door 5 at 600, locked.
    const std::string map2 = mapBlock(2, 1600, 1200, floorRecord(0, 1600, 200, 100));
    start(
        groundFloor() + doorRecord(600, 130, 2, 300, 200, true, 5) + "<SWITCH> 400 160 30 50 5 1 </SWITCH>\n",
        400, ground, map2);
    const Door& door = *map().getDoors().at(0);
    ASSERT_TRUE(door.isLocked());
    world.sounds().clearCalls();
    world.press(SK_UP);
    world.step();
    world.release(SK_UP);
    EXPECT_EQ(CS::FlipSwitch, hero().getState());
    EXPECT_FALSE(map().getSwitches().at(0)->isOn());
    EXPECT_FALSE(door.isLocked());
    EXPECT_EQ(1, world.plays("switch.ogg"));
    EXPECT_FALSE(map().isIntentUp());
    // Flipping it does not move the player; walk to the door and go in.
    world.steps(12);
    EXPECT_DOUBLE_EQ(400.0, hero().getX());
    world.press(SK_RIGHT);
    ASSERT_TRUE(world.stepUntil([&] { return hero().getX() >= 600.0; }, 100));
    world.release(SK_RIGHT);
    world.press(SK_UP);
    ASSERT_TRUE(world.stepUntil([&] { return world.map()->getId() == 2; }, 40));
    EXPECT_EQ(0, world.plays("locked.ogg"));
}

TEST_F(PlayerStep, ASwitchAboveThePlayersMiddleIsNeededToFlipIt) {
    // Switch boxes by their top: at 150 (the player's middle) it is
    // reached, at 149 not.
    for (double top : {150.0, 149.0}) {
        SCOPED_TRACE(top);
        std::ostringstream lever;
        lever
            << "<HAMMER> <LOCATION> 1000 500 20 20 500 500 </LOCATION> <ID> 9 </ID> </HAMMER>\n<SWITCH> 400 "
            << top - 25 << " 30 50 9 1 </SWITCH>\n";
        start(groundFloor() + lever.str(), 400, ground);
        world.press(SK_UP);
        world.step();
        EXPECT_EQ(top == 150.0, hero().isFlippingSwitch());
        world.unload();
    }
}

TEST_F(PlayerStep, ADoorWalkWhoseDoorIsGoneEndsInAStand) {
    // As after loading a game whose door the map could not find again.
    start(groundFloor(), 400, ground);
    hero().setState(CS::MoveBack);
    ASSERT_EQ(nullptr, map().getDoorEntered());
    world.step();
    EXPECT_FALSE(hero().isMovingBack());
    EXPECT_EQ(CS::StandRight, hero().getState());
    EXPECT_EQ(1, world.map()->getId());
    EXPECT_DOUBLE_EQ(ground, hero().getY());
}

TEST_F(PlayerStep, ADoorToAMapTheLevelLacksLeavesThePlayerStanding) {
    start(groundFloor() + doorRecord(600, 130, 9, 300, 200), 600, ground);
    Map* first = world.map();
    world.press(SK_UP);
    world.steps(22);
    EXPECT_EQ(first, world.map());
    EXPECT_FALSE(hero().isMovingBack());
    EXPECT_EQ(nullptr, map().getDoorEntered());
}

// ---------------------------------------------------------------- throws

TEST_F(PlayerStep, AHandGrenadeLeavesTheFrameAfterItsRelease) {
    start(groundFloor(), 400, ground);
    const int grenades = hero().getGrenades();
    world.sounds().clearCalls();
    // Ten frames of charge: x grows 25.2 px/s a frame from at least 210,
    // y 31.5 px/s a frame.
    world.pressChar(' ');
    world.steps(10);
    world.releaseChar(' ');
    EXPECT_EQ(CS::ThrowRight, hero().getState());
    long releasedAt = -1;
    long createdAt = -1;
    for (int i = 0; i < 20 && createdAt < 0; ++i) {
        world.step();
        if (releasedAt < 0 && world.plays("throw.ogg") == 1) {
            releasedAt = world.frame();
            EXPECT_EQ(grenades - 1, hero().getGrenades());
            EXPECT_TRUE(map().getGrenades().empty());
        }
        if (!map().getGrenades().empty()) {
            createdAt = world.frame();
        }
    }
    ASSERT_GT(releasedAt, 0);
    EXPECT_EQ(releasedAt + 1, createdAt);
    ASSERT_EQ(1u, map().getGrenades().size());
    const Grenade& grenade = *map().getGrenades().front();
    EXPECT_TRUE(grenade.isLobbed());
    EXPECT_NEAR(436.8, grenade.getVelocityX(), 1e-9);
    EXPECT_DOUBLE_EQ(40.0, grenade.getWidth());
    // Made at (x, head) and flown for at most this frame.
    EXPECT_NEAR(hero().getX(), grenade.getX(), 436.8 * 0.03 + 1e-9);
    EXPECT_NEAR(hero().getTop(), grenade.getY(), 315.0 * 0.03 + 1e-9);
}

TEST_F(PlayerStep, TheLauncherShotFiresAShellAndPushesThePlayerBack) {
    const struct {
        const char* name;
        std::string wall;
        // Frames of recoil and where it ends.
        int frames;
        double endX;
        double endY;
    } cases[] = {
        // The shot's first 500 ms after the frame that fires it: 16
        // frames of 12.6 px.
        {"open ground", "", 16, 800.0 - 16 * 12.6, ground},
        {"a wall behind", wallRecord(700, 760, 400, 0), 4, 760.0, ground},
        // A slope rising behind the player from x 780 (surface 100 + half
        // the distance): the second step reaches it, climbs onto it and
        // ends the shot.
        {"a slope behind",
         "<FLOOR> <BARRIER> <EDGES> 600 780 300 0 </EDGES> <OFFSET> 190 </OFFSET> <SLOPE> -0.5 </SLOPE> "
         "</BARRIER> </FLOOR>\n",
         2, 800.0 - 2 * 12.6, ground + 0.5 * (780.0 - (800.0 - 2 * 12.6))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(groundFloor() + c.wall, 800, ground);
        hero().setArmed(true);
        const int grenades = hero().getGrenades();
        world.sounds().clearCalls();
        world.pressChar(' ');
        world.step();
        world.releaseChar(' ');
        ASSERT_EQ(1u, map().getGrenades().size());
        const Grenade& shell = *map().getGrenades().front();
        EXPECT_FALSE(shell.isLobbed());
        EXPECT_DOUBLE_EQ(630.0, shell.getVelocityX());
        EXPECT_EQ(CS::AttackRight, hero().getState());
        EXPECT_EQ(grenades - 1, hero().getGrenades());
        EXPECT_EQ(1, world.plays("grenadelaunchershoot.ogg"));
        int frames = 0;
        while (hero().isShooting() && frames < 100) {
            const double x = hero().getX();
            world.step();
            ++frames;
            EXPECT_LE(hero().getX(), x);
        }
        EXPECT_EQ(c.frames, frames);
        EXPECT_NEAR(c.endX, hero().getX(), 1e-9);
        EXPECT_NEAR(c.endY, hero().getY(), 1e-9);
        EXPECT_FALSE(hero().isShooting());
        world.unload();
    }
}

TEST_F(PlayerStep, ALauncherShotInAKeyJumpLeavesThePlayerUnderGravityFloorsAndCeilings) {
    // The jump comes from the key (the map gives the speed, the player's
    // airborne flag stays clear) and the shot clears the jump flag; after
    // the recoil the player is still moving vertically and must land on the
    // floor, or stop under the ceiling, whichever way he walks.
    const struct {
        const char* name;
        int key;
        // Frames after the jump key at which fire goes down.
        int fireFrame;
        bool ceiling;
    } cases[] = {
        {"falling, right held", SK_RIGHT, 12, false}, {"falling, right held", SK_RIGHT, 16, false},
        {"falling, right held", SK_RIGHT, 22, false}, {"falling, left held", SK_LEFT, 18, false},
        {"rising, right held", SK_RIGHT, 2, true},    {"rising, left held", SK_LEFT, 3, true},
    };
    // Above the head of a player hanging in a shot early in the jump.
    constexpr double ceilingBottom = 300.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", fire at frame " << c.fireFrame);
        start(groundFloor() + (c.ceiling ? ceilingRecord(0, mapWidth, 340, ceilingBottom) : ""), 800, ground);
        hero().setArmed(true);
        hero().setGrenades(5);
        world.press(c.key);
        world.press(SK_CTRL);
        world.steps(c.fireFrame);
        ASSERT_TRUE(hero().isJumping());
        world.pressChar(' ');
        world.step();
        world.releaseChar(' ');
        world.step();
        ASSERT_TRUE(hero().isShooting());
        ASSERT_FALSE(hero().isJumping());
        double highestTop = hero().getTop();
        int frames = 0;
        while (frames < 200 && (hero().isShooting() || hero().isJumping() || hero().isAirborne() ||
                                hero().getVerticalSpeed() != 0.0)) {
            world.step();
            ++frames;
            highestTop = std::max(highestTop, hero().getTop());
        }
        EXPECT_LT(frames, 200);
        EXPECT_EQ(0, world.deaths());
        EXPECT_FALSE(hero().isDying());
        EXPECT_DOUBLE_EQ(ground, hero().getY());
        EXPECT_DOUBLE_EQ(0.0, hero().getVerticalSpeed());
        if (c.ceiling) {
            EXPECT_DOUBLE_EQ(ceilingBottom, highestTop);
        }
        // On the floor he walks on, and jumps again from it.
        world.steps(5);
        EXPECT_DOUBLE_EQ(ground, hero().getY());
        world.release(SK_CTRL);
        world.press(SK_CTRL);
        world.step();
        EXPECT_GT(hero().getY(), ground);
        world.release(SK_CTRL);
        world.release(c.key);
        world.unload();
    }
}

// ------------------------------------------------ the hero's pictures cut short

TEST_F(PlayerStep, ABeepCutShortByAKeyBeepsTwiceTheNextTime) {
    // Fifteen seconds still, the watch beeps twice and the idle picture
    // comes. A key during the beep's fourth picture leaves it there; the
    // next beep starts from its first picture all the same.
    start(groundFloor(), 400, ground);
    Player& p = hero();
    const GphAnimatedTexture* beep = p.findAnimation(CS::BeepRight);
    ASSERT_NE(nullptr, beep);
    ASSERT_TRUE(world.stepUntil([&] { return p.getState() == CS::BeepRight; }, 600));
    ASSERT_TRUE(world.stepUntil([&] { return beep->getCurrentFrame() == 3; }, 100));
    EXPECT_EQ(2, world.plays("beep.ogg"));
    world.press(SK_RIGHT);
    world.step();
    world.release(SK_RIGHT);
    ASSERT_NE(CS::BeepRight, p.getState());
    world.sounds().clearCalls();
    ASSERT_TRUE(world.stepUntil([&] { return p.getState() == CS::BeepRight; }, 600));
    EXPECT_EQ(0u, beep->getCurrentFrame());
    ASSERT_TRUE(world.stepUntil([&] { return p.getIdlePicture() != nullptr; }, 100));
    EXPECT_EQ(2, world.plays("beep.ogg"));
}

TEST_F(PlayerStep, AnIdlePictureCutShortByAKeyLeavesTheNextItsTwelveSeconds) {
    start(groundFloor(), 400, ground);
    Player& p = hero();
    ASSERT_TRUE(world.stepUntil([&] { return p.getIdlePicture() != nullptr; }, 700));
    world.steps(200);
    ASSERT_NE(nullptr, p.getIdlePicture());
    world.press(SK_RIGHT);
    world.step();
    world.release(SK_RIGHT);
    ASSERT_EQ(nullptr, p.getIdlePicture());
    ASSERT_TRUE(world.stepUntil([&] { return p.getIdlePicture() != nullptr; }, 700));
    int frames = 0;
    while (p.getIdlePicture() != nullptr && frames < 1000) {
        world.step();
        ++frames;
    }
    // 12000 ms at 30 ms a frame.
    EXPECT_EQ(400, frames);
}

TEST_F(PlayerStep, AFlipCutShortByADeathLeavesTheNextFlipWhole) {
    // A turret 400 px to the right fires at once along the player's middle;
    // the player flips the switch (which switches the turret off) while the
    // bullet comes, and dies in the flip. Back at the switch after the
    // restart, the next flip lasts its whole 250 ms.
    const std::string turret = "<CHARACTER> 11 1000 150 14 1 3001 9 -1 </CHARACTER>\n";
    const std::string lever = "<SWITCH> 600 160 40 40 9 1 </SWITCH>\n";
    start(groundFloor() + turret + lever, 600, ground);
    Player& p = hero();
    world.step();
    ASSERT_EQ(1u, map().getProjectiles().size());
    // Up when the bullet is four frames of 12.6 px from the player's box.
    ASSERT_TRUE(
        world.stepUntil([&] { return map().getProjectiles().at(0)->getX() < 630.0 + 4 * 12.6; }, 100));
    world.press(SK_UP);
    world.step();
    world.release(SK_UP);
    ASSERT_EQ(CS::FlipSwitch, p.getState());
    ASSERT_TRUE(world.stepUntil([&] { return p.isDying(); }, 10));
    ASSERT_TRUE(world.stepUntil([&] { return world.deaths() == 1; }, 300));
    world.steps(2);
    ASSERT_FALSE(p.isDying());
    ASSERT_DOUBLE_EQ(600.0, p.getX());
    world.press(SK_UP);
    world.step();
    world.release(SK_UP);
    ASSERT_EQ(CS::FlipSwitch, p.getState());
    int frames = 1;
    while (p.getState() == CS::FlipSwitch && frames < 100) {
        world.step();
        ++frames;
    }
    // The lever's first picture for 250 ms: nine frames of 30 ms, and the
    // flip ends in the tenth.
    EXPECT_EQ(10, frames);
}
