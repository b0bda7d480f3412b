// The camera on the player: placed and clamped at the start of a level,
// following the player inside the map's edges (also on maps smaller than
// the view), looking up and down, the decor layers drifting in whole
// pixels, the snow around the view, and values no frame can hang on.

#include <cmath>
#include <limits>
#include <string>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Snow.h"
#include "tests/Code/Common/FrameFixture.h"

namespace {

bool isWhole(double value) {
    return value == std::trunc(value);
}

std::string decor(const std::string& tag, int x, int y) {
    return "<" + tag + "> " + std::to_string(x) + " " + std::to_string(y) + " 100 100 1 </" + tag + ">\n";
}

// The backdrop, decor layers 1, 4, 7, 8 and 9, a background and a
// foreground object.
std::string allDecor() {
    return decor("BACKDROP", 400, 300) + decor("LAYER1_OBJECT", 1000, 500) +
           decor("LAYER4_OBJECT", 1000, 500) + decor("LAYER7_OBJECT", 1000, 500) +
           decor("LAYER8_OBJECT", 1000, 500) + decor("LAYER9_OBJECT", 1000, 500) +
           decor("BACKGROUND_OBJECT", 1000, 500) + decor("FOREGROUND_OBJECT", 1000, 500);
}

struct LayerFactor {
    int layer;
    double factor;
};
constexpr LayerFactor decorLayers[] = {{1, 0.875}, {4, 0.5}, {7, 0.125}, {8, -0.125}, {9, -0.25}};

class Camera : public FrameTest {
protected:
    // A map with a floor along it at height floorY; the player stands on it
    // at x.
    void loadFloorMap(int width, int height, double x, double floorY = 40.0, const std::string& extra = "") {
        load(levelText(x, floorY,
                       mapBlock(1, width, height, floorRecord(0, width, floorY, floorY - 40.0) + extra)));
    }

    const ShpCoord& at(int layer) const { return *map().getDecorLayer(layer).at(0)->getPosition(); }

    // Moves the player sideways by dx and runs one frame.
    void walk(double dx) {
        world.player().move(dx, 0.0, 0.0);
        world.step();
    }
};

}  // namespace

TEST_F(Camera, StartOfALevelPlacesTheCameraInsideTheMap) {
    const struct {
        double playerX, playerY;
        double cameraX, cameraY;
    } cases[] = {
        {100, 50, 400, 300},      // bottom left corner: held at half the view
        {900, 700, 900, 700},     // inside: on the player
        {1500, 1100, 1200, 900},  // top right corner
        {-5000, 5000, 400, 900},  // far outside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerX);
        load(levelText(c.playerX, c.playerY, mapBlock(1, 1600, 1200, allDecor())));
        EXPECT_EQ(c.cameraX, cameraX());
        EXPECT_EQ(c.cameraY, cameraY());
        // The follow starts at rest on the new place.
        EXPECT_EQ(0.0, camera().getSpeedX());
        EXPECT_EQ(0.0, camera().getFractionX());
        EXPECT_FALSE(camera().isLocked());
        EXPECT_EQ(c.cameraX, camera().getLastTargetX());
        EXPECT_EQ(c.cameraY, camera().getLastTargetY());
        EXPECT_EQ(0.0, map().getCameraCarryY());
        // Decor positions hold for a camera at (400, 300): each layer is
        // shifted by its share of the camera's offset from there.
        const double dx = c.cameraX - 400;
        const double dy = c.cameraY - 300;
        EXPECT_EQ(400 + dx, map().getBackdrop()->getPosition()->x());
        EXPECT_EQ(300 + dy, map().getBackdrop()->getPosition()->y());
        for (const LayerFactor& layer : decorLayers) {
            EXPECT_EQ(1000 + layer.factor * dx, at(layer.layer).x()) << layer.layer;
            EXPECT_EQ(500 + layer.factor * dy, at(layer.layer).y()) << layer.layer;
        }
        EXPECT_EQ(1000.0, map().getBackgroundObjects().at(0)->getPosition()->x());
        EXPECT_EQ(1000.0, map().getForegroundObjects().at(0)->getPosition()->x());
    }
}

TEST_F(Camera, FollowsThePlayerInWholePixelsAndStopsAtTheMapEdges) {
    loadFloorMap(1600, 1200, 400);
    double highest = cameraX();
    for (int frame = 0; frame < 150 && world.player().getX() < 1590; ++frame) {
        walk(10);
        ASSERT_TRUE(isWhole(cameraX()));
        highest = std::max(highest, cameraX());
    }
    world.steps(60);
    // The camera's own rounding may leave its last pixel as a carried fraction.
    EXPECT_NEAR(1200.0, cameraX(), 1.0);
    EXPECT_LE(highest, 1200.0);
    EXPECT_EQ(300.0, cameraY());

    double lowest = cameraX();
    for (int frame = 0; frame < 200 && world.player().getX() > 10; ++frame) {
        walk(-10);
        ASSERT_TRUE(isWhole(cameraX()));
        lowest = std::min(lowest, cameraX());
    }
    world.steps(60);
    EXPECT_NEAR(400.0, cameraX(), 1.0);
    EXPECT_GE(lowest, 400.0);
}

TEST_F(Camera, MapSmallerThanTheViewIsShownFromItsLeftAndBottomEdges) {
    const struct {
        int width, height;
        double rightmostX;
    } cases[] = {
        {600, 400, 400},   // smaller both ways
        {1000, 400, 600},  // wide enough, too low: x follows, y held
        {700, 1000, 400},  // too narrow, high enough
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        loadFloorMap(c.width, c.height, c.width - 10);
        EXPECT_EQ(c.rightmostX, cameraX());
        EXPECT_EQ(300.0, cameraY());
        // Across the map and back: never left of the map's left edge nor
        // below its bottom edge.
        while (world.player().getX() > 10) {
            walk(-5);
            ASSERT_GE(cameraX(), 400.0);
            ASSERT_LE(cameraX(), c.rightmostX);
            ASSERT_EQ(300.0, cameraY());
        }
        world.steps(100);
        EXPECT_NEAR(400.0, cameraX(), 1.0);
        while (world.player().getX() < c.width - 10) {
            walk(5);
            ASSERT_GE(cameraX(), 400.0);
            ASSERT_LE(cameraX(), c.rightmostX);
            ASSERT_EQ(300.0, cameraY());
        }
        world.steps(100);
        EXPECT_NEAR(c.rightmostX, cameraX(), 1.0);
    }
}

TEST_F(Camera, LookingUpAndDownStopsEightyPixelsBeyondThePlayer) {
    // The player stands at 600 with the view centred on it.
    loadFloorMap(1600, 1200, 800, 600);
    ASSERT_EQ(600.0, cameraY());
    world.draw();
    world.press(SK_UP);
    ASSERT_TRUE(map().isIntentUp());
    double last = cameraY();
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        ASSERT_TRUE(isWhole(cameraY())) << frame;
        const double step = cameraY() - last;
        // 210 px/s at 30 ms: 6.3 px a frame, in whole pixels.
        EXPECT_GE(step, 0.0);
        EXPECT_LE(step, 7.0);
        ASSERT_LE(cameraY(), 820.0);
        last = cameraY();
    }
    // The view's bottom edge ends within a pixel of 80 px below the feet.
    EXPECT_GE(cameraY(), 819.0);
    const double raised = cameraY();
    world.release(SK_UP);
    world.steps(20);
    EXPECT_EQ(raised, cameraY());

    world.press(SK_DOWN);
    ASSERT_TRUE(map().isIntentDown());
    for (int frame = 0; frame < 100; ++frame) {
        world.step();
        ASSERT_TRUE(isWhole(cameraY())) << frame;
        // Its top edge stays at least 80 px above the player's head (700).
        ASSERT_GE(cameraY(), 480.0);
    }
    EXPECT_LE(cameraY(), 481.0);
    world.release(SK_DOWN);
    EXPECT_EQ(800.0, cameraX());
}

TEST_F(Camera, FallingPlayerPullsTheViewDownInWholePixels) {
    // Dropped from high up with the view centred on it.
    load(levelText(800, 1700, mapBlock(1, 1600, 2000, floorRecord(0, 1600, 40, 0))));
    ASSERT_EQ(1700.0, cameraY());
    Player& player = world.player();
    double lastY = cameraY();
    bool followed = false;
    for (int frame = 0; frame < 200 && player.getY() > 40.0; ++frame) {
        world.step();
        ASSERT_TRUE(isWhole(cameraY())) << frame;
        const double centre = player.getY() + player.getHalfHeight();
        // Until the view meets the map's bottom edge, the centre never gets
        // more than a frame's fall closer than 200 px to the view's bottom.
        if (cameraY() > 300.0) {
            ASSERT_GE(centre - 200.0, cameraY() - 300.0 - 26.0) << frame;
        }
        ASSERT_LE(cameraY(), lastY) << frame;
        followed = followed || cameraY() < lastY;
        lastY = cameraY();
    }
    EXPECT_TRUE(followed);
    ASSERT_EQ(40.0, player.getY());
    world.steps(10);
    EXPECT_EQ(300.0, cameraY());
}

TEST_F(Camera, DecorMovesInWholePixelsByItsShareOfTheCameraMove) {
    loadFloorMap(1600, 1200, 400, 40, allDecor());
    const double camera0 = cameraX();
    double start[10] = {};
    for (const LayerFactor& layer : decorLayers) {
        start[layer.layer] = at(layer.layer).x();
    }
    const double backdrop0 = map().getBackdrop()->getPosition()->x();
    const auto check = [&] {
        const double moved = cameraX() - camera0;
        EXPECT_EQ(backdrop0 + moved, map().getBackdrop()->getPosition()->x());
        for (const LayerFactor& layer : decorLayers) {
            const double offset = at(layer.layer).x() - start[layer.layer];
            ASSERT_TRUE(isWhole(offset)) << layer.layer;
            // What is not moved yet is carried: less than a pixel, or one.
            ASSERT_LE(std::abs(offset - layer.factor * moved), 1.0) << layer.layer;
            EXPECT_EQ(500.0, at(layer.layer).y());
        }
        EXPECT_EQ(1000.0, map().getBackgroundObjects().at(0)->getPosition()->x());
        EXPECT_EQ(1000.0, map().getForegroundObjects().at(0)->getPosition()->x());
    };
    for (int frame = 0; frame < 160 && world.player().getX() < 1500; ++frame) {
        walk(7);
        check();
    }
    for (int frame = 0; frame < 120 && world.player().getX() > 100; ++frame) {
        walk(-13);
        check();
    }
    world.steps(100);
    check();
    EXPECT_NEAR(400.0, cameraX(), 1.0);
}

TEST_F(Camera, LayerOfAnEighthMovesItsFirstPixelInTheNinthFrame) {
    load(levelText(100, 40,
                   mapBlock(1, 1600, 1200,
                            decor("LAYER7_OBJECT", 1000, 500) + decor("LAYER8_OBJECT", 1000, 500) +
                                decor("BACKDROP", 400, 300))));
    // An empty layer's carry is not touched.
    MapTestAccess::setParallaxCarry(map(), 1, 0.3, -0.3);
    const double backdrop0 = map().getBackdrop()->getPosition()->x();
    for (int frame = 1; frame <= 17; ++frame) {
        MapTestAccess::moveParallax(map(), 1.0, 0.0);
        const double expected = frame >= 17 ? 2.0 : frame >= 9 ? 1.0 : 0.0;
        EXPECT_EQ(1000.0 + expected, at(7).x()) << frame;
        EXPECT_EQ(1000.0 - expected, at(8).x()) << frame;
        EXPECT_EQ(backdrop0 + frame, map().getBackdrop()->getPosition()->x());
    }
    // An accumulated value of exactly one is carried, not moved.
    EXPECT_EQ(0.125, map().getParallaxCarryX(6));
    EXPECT_EQ(-0.125, map().getParallaxCarryX(7));
    EXPECT_EQ(0.3, map().getParallaxCarryX(1));
    EXPECT_EQ(-0.3, map().getParallaxCarryY(1));
    // A frame in which the camera did not move leaves everything.
    MapTestAccess::moveParallax(map(), 0.0, 0.0);
    EXPECT_EQ(0.125, map().getParallaxCarryX(6));
    EXPECT_EQ(backdrop0 + 17, map().getBackdrop()->getPosition()->x());
}

TEST_F(Camera, NewLevelDoesNotInheritTheFollowOfTheLastOne) {
    // The camera locked onto a player running right at 10 px a frame.
    loadFloorMap(4000, 1200, 400);
    for (int frame = 0; frame < 150; ++frame) {
        walk(10);
    }
    ASSERT_TRUE(camera().isLocked());
    ASSERT_EQ(10.0, camera().getSpeedX());
    // The next level starts 10 px further on, the player standing still:
    // the view stays where it is placed.
    loadFloorMap(4000, 1200, world.player().getX() + 10);
    const double placed = cameraX();
    for (int frame = 0; frame < 20; ++frame) {
        world.step();
        EXPECT_EQ(placed, cameraX()) << frame;
        EXPECT_EQ(0.0, camera().getStepX()) << frame;
    }
}

TEST_F(Camera, HugeValuesEndInOneFrame) {
    const double huge = 1e300;
    // The split into whole steps, as the carries use it.
    const struct {
        double value, whole, rest;
    } splits[] = {
        {2.5, 2, 0.5},   {2.0, 1, 1.0},   {1.0, 0, 1.0},    {0.5, 0, 0.5},    {0.0, 0, 0.0},
        {-0.5, 0, -0.5}, {-1.0, 0, -1.0}, {-2.0, -1, -1.0}, {-2.5, -2, -0.5}, {1e6 + 0.25, 1e6, 0.25},
    };
    for (const auto& s : splits) {
        double value = s.value;
        double rest = 42.0;
        Map::splitWholeSteps(value, rest);
        EXPECT_EQ(s.whole, value) << s.value;
        EXPECT_EQ(s.rest, rest) << s.value;
    }
    for (double value : {huge, -huge, 1e18 + 0.5, -1e18}) {
        double whole = value;
        double rest = 42.0;
        Map::splitWholeSteps(whole, rest);
        EXPECT_TRUE(std::isfinite(whole)) << value;
        EXPECT_LE(std::abs(rest), 1.0) << value;
    }

    // Carries from a damaged save.
    loadFloorMap(1600, 1200, 800, 600, allDecor());
    const double layer1 = at(1).x();
    MapTestAccess::setParallaxCarry(map(), 0, 1e18, -1e18);
    MapTestAccess::moveParallax(map(), 8.0, 0.0);
    EXPECT_GT(at(1).x(), layer1 + 1e17);
    EXPECT_LE(std::abs(map().getParallaxCarryX(0)), 1.0);
    EXPECT_LE(std::abs(map().getParallaxCarryY(0)), 1.0);

    MapTestAccess::setCameraCarryY(map(), huge);
    MapTestAccess::setIntents(map(), false, false, false, true);
    world.step();
    EXPECT_EQ(900.0, cameraY());
    EXPECT_EQ(0.0, map().getCameraCarryY());

    // A player far beyond a huge map.
    load(levelText(1e15, 40, mapBlock(1, 2000000000, 1200, floorRecord(0, 2000000000, 40, 0))));
    EXPECT_EQ(2000000000 - 400.0, cameraX());
    world.player().setX(400);
    world.steps(10);
    EXPECT_LT(cameraX(), 2000000000 - 400.0);
    EXPECT_GE(cameraX(), 400.0);
}

TEST_F(Camera, SnowIsSpreadAroundTheViewWhereverTheCameraIsPlaced) {
    load(levelText(1500, 1100,
                   mapBlock(1, 1600, 1200, "<SNOW> 1 </SNOW> <BACKGROUND_SNOW> 1 </BACKGROUND_SNOW>\n")));
    ASSERT_EQ(1200.0, cameraX());
    ASSERT_EQ(900.0, cameraY());
    EXPECT_EQ(nullptr, map().getIntermediateSnow());
    for (const Snow* snow : {map().getForegroundSnow(), map().getBackgroundSnow()}) {
        ASSERT_NE(nullptr, snow);
        ASSERT_EQ(150u, snow->getParticleCount());
        for (const GphObject* flake : snow->getParticles()) {
            EXPECT_GE(flake->getPosition()->x(), 1200.0 - 800.0);
            EXPECT_LE(flake->getPosition()->x(), 1200.0 + 800.0);
            EXPECT_GE(flake->getPosition()->y(), 900.0 - 600.0);
            EXPECT_LE(flake->getPosition()->y(), 900.0 + 600.0);
        }
    }
    EXPECT_EQ(-14.0, map().getForegroundSnow()->getParticles()[0]->getPosition()->z());
    EXPECT_EQ(-211.0, map().getBackgroundSnow()->getParticles()[0]->getPosition()->z());
}

TEST_F(Camera, SnowBehindTheTilesInFrontOfItIsHidden) {
    const std::string tiles =
        "<TILE_LAYER> <ROWS> 4 </ROWS> <COLS> 4 </COLS> <IMAGE> 1 wall.bmp 0 </IMAGE> <TILES> 1 1 1 1 1 1 1 "
        "1 1 1 1 "
        "1 1 1 1 1 </TILES> </TILE_LAYER>";
    ShpCoord where(60.0, 60.0, -14.0);
    GphRect flake(4.0, 4.0, &where, nullptr, false);
    const struct {
        std::string body;
        bool blockedInside;
    } cases[] = {
        {"<SNOW> 1 </SNOW>\n", false},  // no tiles
        {"<SNOW> 1 </SNOW> <FOREGROUND_TILES> " + tiles + " </FOREGROUND_TILES>\n", true},
        {"<BACKGROUND_SNOW> 1 </BACKGROUND_SNOW> <FOREGROUND_TILES> " + tiles + " </FOREGROUND_TILES>\n",
         false},  // background snow asks the background tiles only
        {"<BACKGROUND_SNOW> 1 </BACKGROUND_SNOW> <BACKGROUND_TILES> " + tiles + " </BACKGROUND_TILES>\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        load(levelText(100, 40, mapBlock(1, 1600, 1200, c.body)));
        EXPECT_EQ(c.blockedInside, map().isSnowBlockedAt(flake));
    }
    // X-ray glasses make the foreground tiles see-through.
    load(levelText(100, 40, mapBlock(1, 1600, 1200, cases[1].body)));
    map().getForegroundTiles()->setHalfTransparent(true);
    EXPECT_FALSE(map().isSnowBlockedAt(flake));
}
