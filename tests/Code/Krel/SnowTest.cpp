/*
 * Tests the snow that surrounds the camera: its start, the return of flakes that leave the area,
 * and a change of camera. The area reaches 800 px to each side of the camera and 600 px up and
 * down. Scripted draws fix single flakes, while range checks cover the rest. advance moves the
 * flakes by their velocity and brings back those that have left.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Base/App/Random.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Snow.h"
#include "Code/Krel/Snowflake.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

Snowflake& flakeAt(Snow& snow, std::size_t index) {
    // Particles come as their base type, and the cast gives access to the velocity. The result is
    // used unchecked, so each particle asked for must be a Snowflake; at() throws on a bad index.
    return *dynamic_cast<Snowflake*>(snow.getParticles().at(index));
}

// Every flake inside the area around (x, y), edges included.
void expectAllAround(Snow& snow, double x, double y) {
    for (std::size_t i = 0; i < snow.getParticleCount(); ++i) {
        const ShpCoord* p = flakeAt(snow, i).getPosition();
        EXPECT_TRUE(p->x() >= x - 800 && p->x() <= x + 800 && p->y() >= y - 600 && p->y() <= y + 600)
            << "flake " << i << " at " << p->x() << ", " << p->y();
    }
}

}  // namespace

using SnowTest = WorldObjects;

TEST_F(SnowTest, EmitsOneHundredFiftyFlakesAroundTheCamera) {
    placeCamera(1000, 500);
    // Six draws make a flake. The first two are offsets from the lower left corner: x = 1000 - 800
    // + 100 = 300 and y = 500 - 600 + 200 = 100. Then come the sideways and falling speeds in
    // units of 5.25, (5 + 14) * 5.25 = 99.75 and (20 + 0) * 5.25 = 105, the size 2 + 2 = 4, and
    // the direction, 0 for left and 1 for right.
    Random::script({100, 200, 14, 0, 2, 0, /* second flake */ 1599, 1199, 0, 19, 0, 1});
    Snow snow(map.get(), -14);
    ASSERT_EQ(150u, snow.getParticleCount());

    Snowflake& first = flakeAt(snow, 0);
    EXPECT_EQ(300.0, first.getPosition()->x());
    EXPECT_EQ(100.0, first.getPosition()->y());
    EXPECT_EQ(-14.0, first.getPosition()->z());
    EXPECT_EQ(-99.75, first.getVelocityX());
    EXPECT_EQ(-105.0, first.getVelocityY());
    EXPECT_EQ(4.0, first.getLength());
    EXPECT_EQ(4.0, first.getWidth());
    EXPECT_EQ(nullptr, first.getTexture());

    Snowflake& second = flakeAt(snow, 1);
    EXPECT_EQ(1799.0, second.getPosition()->x());
    EXPECT_EQ(1099.0, second.getPosition()->y());
    EXPECT_EQ(26.25, second.getVelocityX());
    EXPECT_EQ(-204.75, second.getVelocityY());
    EXPECT_EQ(2.0, second.getLength());

    // Only two flakes are scripted, so the others are held to the ranges their draws allow.
    for (std::size_t i = 0; i < snow.getParticleCount(); ++i) {
        const Snowflake& flake = flakeAt(snow, i);
        EXPECT_GE(std::abs(flake.getVelocityX()), 26.25);
        EXPECT_LE(std::abs(flake.getVelocityX()), 99.75);
        EXPECT_LE(flake.getVelocityY(), -105.0);
        EXPECT_GE(flake.getVelocityY(), -204.75);
    }
    expectAllAround(snow, 1000, 500);
    EXPECT_EQ(0, snow.render());
}

TEST_F(SnowTest, AFlakeThatLeavesComesBackAtAnEdgeByTheRandomChoice) {
    // Of the choices 0 to 19, the rows put 0 and 6 at the top, 7 and 10 at the left, 11 and 14 at
    // the right, 15 and 19 at the bottom.
    const struct {
        int edge;
        double x;
        double y;
    } cases[] = {
        {0, -300, 599}, {6, -300, 599}, {7, -800, 100},   {10, -800, 100},
        {11, 799, 100}, {14, 799, 100}, {15, -300, -590}, {19, -300, -590},
    };
    for (const auto& entry : cases) {
        Snow snow(map.get(), -17);
        for (std::size_t i = 0; i < snow.getParticleCount(); ++i) {
            // All flakes rest in the middle, so flake 7 alone leaves the area and takes the
            // scripted draws.
            flakeAt(snow, i).setVelocity(0, 0);
            flakeAt(snow, i).setPosition(ShpCoord(0, 0, -17));
        }
        Snowflake& flake = flakeAt(snow, 7);
        flake.setPosition(ShpCoord(0, -590, -17));
        // In 0.1 s it falls 40 px, from -590 to -630, and so passes the lower edge at -600.
        flake.setVelocity(30, -400);
        Snowflake& falling = flakeAt(snow, 3);
        falling.setVelocity(50, -100);
        // The second draw is the place along the edge: y = -600 + 700 = 100 at the sides, x = -800
        // + 500 = -300 at the top and bottom.
        const bool sideEdge = entry.edge >= 7 && entry.edge <= 14;
        Random::script({entry.edge, sideEdge ? 700 : 500});
        snow.advance(0.1);
        EXPECT_EQ(entry.x, flake.getPosition()->x()) << "edge choice " << entry.edge;
        EXPECT_EQ(entry.y, flake.getPosition()->y()) << "edge choice " << entry.edge;
        EXPECT_EQ(-17.0, flake.getPosition()->z());
        EXPECT_EQ(30.0, flake.getVelocityX());
        EXPECT_EQ(-400.0, flake.getVelocityY());
        // The others fell by their velocity and stayed inside the area.
        EXPECT_EQ(0.0, flakeAt(snow, 0).getPosition()->y());
        EXPECT_DOUBLE_EQ(5.0, falling.getPosition()->x());
        EXPECT_DOUBLE_EQ(-10.0, falling.getPosition()->y());
        Random::clearScript();
    }
}

TEST_F(SnowTest, FlakesFollowTheCameraOfTheWindowEvenAfterItIsReplaced) {
    Snow snow(map.get(), -211);
    placeCamera(5000, 0);
    snow.advance(0.03);
    expectAllAround(snow, 5000, 0);

    // A full-screen switch gives the window a new camera; the snow asks the
    // window every time and never holds the old one.
    delete m_window;
    // The fixture's pointer takes the new window, so placeCamera and the snow work with the new
    // camera.
    m_window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
    ASSERT_NE(nullptr, m_window);
    // The camera jumps 8000 px, far more than the area's width of 1600, so a single advance has to
    // bring back every flake.
    placeCamera(-3000, 900);
    snow.advance(0.03);
    expectAllAround(snow, -3000, 900);
    EXPECT_EQ(0, snow.render());
}
