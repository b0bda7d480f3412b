#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Switch.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

constexpr double frame = 0.03;  // 3.15 px a frame at 105 px/s

// A platform of the map at the first waypoint of a route given as
// "<WAYPOINTS> n x y ... </WAYPOINTS>" plus any further elements, with a
// floor and a ceiling around its box.
std::string platformRecord(int x, int y, const std::string& elements) {
    std::ostringstream text;
    text << "<ANIMATION> 5 </ANIMATION> <LOCATION> " << x << ' ' << y << " 100 20 </LOCATION> <FLOOR> "
         << barrierBlock(x - 50, x + 50, y + 10, y - 16) << " </FLOOR> <CEILING> "
         << barrierBlock(x - 50, x + 50, y - 10, y - 12) << " </CEILING> " << elements << " </PLATFORM>";
    return text.str();
}

}  // namespace

class PlatformTest : public WorldObjects {
protected:
    void SetUp() override {
        WorldObjects::SetUp();
        image = addImage(5, 4);
    }

    // Reads the record into the platform; the test fails when it does not read.
    void read(Platform& platform, const std::string& record) {
        std::istringstream in(record);
        ASSERT_EQ(0, platform.readLevel(in)) << record << "\n" << log.text();
    }

    // Steps until the platform stands at (x, y), or passed it within a frame
    // (a waypoint it turns at), at most `limit` frames; checks the barriers
    // moved and recorded every step with it.
    int runTo(Platform& platform, double x, double y, int limit = 2000) {
        for (int frames = 1; frames <= limit; ++frames) {
            const double beforeX = platform.getX();
            const double beforeY = platform.getY();
            const double floorLeft = platform.getFloorBarrier()->left();
            platform.update(frame);
            const double dx = platform.getX() - beforeX;
            const double dy = platform.getY() - beforeY;
            // Never more than a frame's travel, round a corner too.
            EXPECT_LE(std::abs(dx) + std::abs(dy), 3.15 + 1e-9);
            EXPECT_NEAR(dx, platform.getFloorBarrier()->lastMoveX(), 1e-9);
            EXPECT_NEAR(dy, platform.getCeilingBarrier()->lastMoveY(), 1e-9);
            EXPECT_NEAR(floorLeft + dx, platform.getFloorBarrier()->left(), 1e-9);
            const double there = std::abs(platform.getX() - x) + std::abs(platform.getY() - y);
            const double from = std::abs(beforeX - x) + std::abs(beforeY - y);
            if (there < 1e-9 || (from > 0 && std::abs(from + there - 3.15) < 1e-9)) {
                return frames;
            }
        }
        ADD_FAILURE() << "did not reach " << x << ", " << y;
        return -1;
    }

    GphAnimatedTexture* image = nullptr;
};

TEST_F(PlatformTest, TravelsAnLHorizontalFirstAndArrivesExactly) {
    Platform platform(map.get());
    read(platform, platformRecord(0, 0, "<WAYPOINTS> 2 0 0 100 50 </WAYPOINTS>"));
    // At the first waypoint it turns to the second at once, with the whole
    // frame's step.
    platform.update(frame);
    EXPECT_DOUBLE_EQ(3.15, platform.getX());
    EXPECT_EQ(1, platform.getCurrentWaypoint());

    double lastX = platform.getX();
    for (int i = 0; i < 200 && platform.getX() < 100.0; ++i) {
        const double y = platform.getY();
        platform.update(frame);
        if (platform.getX() < 100.0) {
            EXPECT_EQ(0.0, platform.getY());
        } else {
            // The frame that reaches the corner rises by what its step had
            // left: the 32nd step goes 2.35 px to x 100, then 0.8 px up.
            EXPECT_EQ(0.0, y);
            EXPECT_NEAR(32 * 3.15 - 100.0, platform.getY(), 1e-9);
            EXPECT_NEAR(0.8, platform.getFloorBarrier()->lastMoveY(), 1e-9);
            EXPECT_NEAR(100.0 - lastX, platform.getFloorBarrier()->lastMoveX(), 1e-9);
        }
        EXPECT_GT(platform.getX(), lastX);
        lastX = platform.getX();
    }
    EXPECT_EQ(100.0, platform.getX());
    // Up to the second waypoint, and at once back along the same rule
    // (neither looping nor one-way), left first: from 0.8 px up at the
    // corner, 16 frames reach 51.2 px, so 1.2 px of the last one go left.
    EXPECT_EQ(16, runTo(platform, 100, 50));
    EXPECT_EQ(0, platform.getCurrentWaypoint());
    EXPECT_EQ(50.0, platform.getY());
    EXPECT_NEAR(98.8, platform.getX(), 1e-9);
    EXPECT_NEAR(50.0, platform.getFloorBarrier()->top() - 10.0, 1e-9);
    EXPECT_NEAR(98.8, platform.getGraphicPosition()->x(), 1e-9);
    EXPECT_NEAR(50.0, platform.getGraphicPosition()->y(), 1e-9);
    runTo(platform, 0, 50);
    runTo(platform, 0, 0);
    EXPECT_EQ(1, platform.getCurrentWaypoint());
}

// The platform loses no time at corners and waypoints, so after the same
// time it stands in the same place at any frame step: where a platform going
// 105 px/s along its route without stopping would be.
TEST_F(PlatformTest, SameTimeSamePlaceAtAnyStep) {
    struct Route {
        const char* elements;
        std::vector<std::pair<double, double>> corners;  // the way round, back to the start
    };
    const std::vector<Route> routes = {
        // A lift like the boat yard's: 320 px up and down again.
        {"<WAYPOINTS> 2 0 0 0 320 </WAYPOINTS>", {{0, 0}, {0, 320}, {0, 0}}},
        // An L out and an L back (horizontal first again), and a loop that
        // jumps back to its start (its way round ends where it starts).
        {"<WAYPOINTS> 3 0 0 130 0 130 70 </WAYPOINTS>", {{0, 0}, {130, 0}, {130, 70}, {0, 70}, {0, 0}}},
        {"<WAYPOINTS> 3 0 0 200 0 200 -90 </WAYPOINTS> <LOOPING> 1 </LOOPING>",
         {{0, 0}, {200, 0}, {200, -90}}},
    };
    // Where the route puts a platform after `distance` px of travel.
    auto along = [](const Route& route, double distance) {
        double length = 0;
        for (std::size_t i = 1; i < route.corners.size(); ++i) {
            length += std::abs(route.corners[i].first - route.corners[i - 1].first) +
                      std::abs(route.corners[i].second - route.corners[i - 1].second);
        }
        distance = std::fmod(distance, length);
        for (std::size_t i = 1; i < route.corners.size(); ++i) {
            const auto [ax, ay] = route.corners[i - 1];
            const auto [bx, by] = route.corners[i];
            const double leg = std::abs(bx - ax) + std::abs(by - ay);
            if (distance <= leg) {
                const double t = leg > 0 ? distance / leg : 0;
                return std::make_pair(ax + t * (bx - ax), ay + t * (by - ay));
            }
            distance -= leg;
        }
        return route.corners.front();
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.elements);
        for (int ms : {30, 17, 5}) {
            SCOPED_TRACE(ms);
            Platform platform(map.get());
            read(platform, platformRecord(0, 0, route.elements));
            long elapsed = 0;
            // 510 ms is a whole number of frames at every step; a minute
            // and more passes many corners and waypoints.
            for (long check = 510; check <= 510 * 130; check += 510) {
                for (; elapsed < check; elapsed += ms) {
                    platform.update(ms / 1000.0);
                }
                const auto [x, y] = along(route, 105.0 * elapsed / 1000.0);
                ASSERT_NEAR(x, platform.getX(), 1e-6) << elapsed << " ms";
                ASSERT_NEAR(y, platform.getY(), 1e-6) << elapsed << " ms";
            }
        }
    }
}

TEST_F(PlatformTest, ALoopCarriesTheOvershootPastTheJumpBack) {
    Platform platform(map.get());
    read(platform, platformRecord(296, 0,
                                  "<WAYPOINTS> 2 0 0 300 0 </WAYPOINTS> <INIT2> 1 </INIT2> "
                                  "<LOOPING> 1 </LOOPING>"));
    ASSERT_EQ(1, platform.getCurrentWaypoint());
    platform.update(6.0 / 105.0);  // a 6 px step: 2 px past 300
    EXPECT_DOUBLE_EQ(2.0, platform.getX());
    EXPECT_EQ(1, platform.getCurrentWaypoint());
    EXPECT_DOUBLE_EQ(-298.0, platform.getFloorBarrier()->lastMoveX());
    EXPECT_DOUBLE_EQ(-48.0, platform.getFloorBarrier()->left());
}

TEST_F(PlatformTest, AOneWayPlatformStopsAndStaysFinishedAfterALoad) {
    Platform platform(map.get());
    const std::string record =
        platformRecord(0, 0, "<WAYPOINTS> 3 0 0 30 0 30 20 </WAYPOINTS> <ONE_WAY> 1 </ONE_WAY>");
    read(platform, record);
    runTo(platform, 30, 20);
    EXPECT_EQ(-1, platform.getCurrentWaypoint());
    for (int i = 0; i < 3; ++i) {
        platform.update(frame);
        EXPECT_EQ(30.0, platform.getX());
        EXPECT_EQ(20.0, platform.getY());
        EXPECT_EQ(0.0, platform.getFloorBarrier()->lastMoveX());
        EXPECT_EQ(0.0, platform.getFloorBarrier()->lastMoveY());
        EXPECT_EQ(0.0, platform.getCeilingBarrier()->lastMoveY());
    }

    std::ostringstream out;
    ASSERT_EQ(0, platform.write(out));
    EXPECT_EQ("<PLATFORM> 0 <SPRITE> 30 20 -203 20 100 1 </SPRITE>\n</PLATFORM>\n", out.str());
    // The map's saved state puts the barriers back; the level file is read
    // again first, which heads the platform for its first waypoint.
    Platform restored(map.get());
    read(restored, record);
    EXPECT_EQ(0, restored.getCurrentWaypoint());
    std::istringstream in(out.str().substr(std::string("<PLATFORM> ").size()));
    ASSERT_EQ(0, restored.read(in));
    EXPECT_EQ(-1, restored.getCurrentWaypoint());
    restored.update(frame);
    EXPECT_EQ(30.0, restored.getX());
    EXPECT_EQ(20.0, restored.getY());
}

TEST_F(PlatformTest, AOneWayBridgeSwitchedOffReturnsToItsFirstWaypoint) {
    Platform bridge(map.get());
    read(bridge, platformRecord(0, 0,
                                "<BRIDGE> 1 </BRIDGE> <ONE_WAY> 1 </ONE_WAY> <ID> 4 </ID> "
                                "<WAYPOINTS> 2 0 0 0 -60 </WAYPOINTS>"));
    EXPECT_TRUE(bridge.isBridge());
    EXPECT_EQ(-209.0, bridge.getZ());
    Switch lever({&bridge}, true, true);
    runTo(bridge, 0, -60);
    EXPECT_EQ(-1, bridge.getCurrentWaypoint());

    lever.toggle();
    runTo(bridge, 0, 0);
    for (int i = 0; i < 3; ++i) {
        bridge.update(frame);
        EXPECT_EQ(0.0, bridge.getY());
    }
    lever.toggle();
    runTo(bridge, 0, -60);

    // An ordinary platform switched off simply stops where it is.
    Platform lift(map.get());
    read(lift, platformRecord(0, 0, "<ONE_WAY> 1 </ONE_WAY> <WAYPOINTS> 2 0 0 0 -60 </WAYPOINTS>"));
    lift.update(frame);
    lift.update(frame);
    lift.setVisible(false);
    const double y = lift.getY();
    lift.update(frame);
    EXPECT_EQ(y, lift.getY());
}

TEST_F(PlatformTest, RouteElementsWithoutWaypointsSecondStartAndIgnoredVelocity) {
    Platform still(map.get());
    read(still, platformRecord(50, 50, "<VELOCITY> 300 </VELOCITY>"));
    EXPECT_FALSE(still.hasWaypoints());
    still.update(frame);
    EXPECT_EQ(50.0, still.getX());
    EXPECT_EQ(0.0, still.getFloorBarrier()->lastMoveX());

    Platform second(map.get());
    read(second, platformRecord(0, 0,
                                "<VELOCITY> 300 </VELOCITY> <WAYPOINTS> 3 0 0 0 90 200 90 </WAYPOINTS> "
                                "<INIT2> 1 </INIT2>"));
    EXPECT_EQ(1, second.getCurrentWaypoint());
    second.update(frame);
    EXPECT_DOUBLE_EQ(3.15, second.getY());  // 105 px/s whatever the velocity

    Platform inactive(map.get());
    read(inactive, platformRecord(0, 0, "<ACTIVE> 0 </ACTIVE> <WAYPOINTS> 2 0 0 90 0 </WAYPOINTS>"));
    inactive.update(frame);
    inactive.update(frame);
    EXPECT_EQ(0.0, inactive.getX());
}

TEST_F(PlatformTest, AnimatesItsPictureAndSizesIt) {
    Platform platform(map.get());
    read(platform, platformRecord(10, 20, ""));
    EXPECT_EQ(75u, image->getMillisecondsPerFrame());
    EXPECT_EQ(100.0, platform.getRect()->getLength());
    EXPECT_EQ(20.0, platform.getRect()->getWidth());
    EXPECT_EQ(-203.0, platform.getGraphicPosition()->z());
    platform.animate(75);
    EXPECT_EQ(1u, image->getCurrentFrame());
    platform.animate(30);
    platform.animate(45);
    EXPECT_EQ(2u, image->getCurrentFrame());

    Platform bare(map.get());
    read(bare, "<LOCATION> 0 0 10 10 </LOCATION> </PLATFORM>");
    bare.animate(100);
    EXPECT_EQ(nullptr, bare.getFloorBarrier());
}

TEST_F(PlatformTest, BarriersStayThePlatformsUntilTheMapTakesThem) {
    Platform platform(map.get());
    // A repeated element replaces what it read before.
    read(platform, platformRecord(0, 0, "<FLOOR> " + barrierBlock(1, 2, 3, 4) + " </FLOOR>"));
    Barrier* floor = platform.getFloorBarrier();
    ASSERT_NE(nullptr, floor);
    EXPECT_EQ(1.0, floor->left());
    std::unique_ptr<Barrier> taken = platform.takeFloorBarrier();
    EXPECT_EQ(floor, taken.get());
    EXPECT_EQ(floor, platform.getFloorBarrier());
    EXPECT_EQ(nullptr, platform.takeFloorBarrier());
    std::unique_ptr<Barrier> ceiling = platform.takeCeilingBarrier();
    ASSERT_NE(nullptr, ceiling);
    platform.update(frame);  // still moves what the map now owns
    EXPECT_EQ(0.0, floor->lastMoveX());
}

TEST_F(PlatformTest, BrokenRecordsFailWithALogLine) {
    const struct {
        std::string record;
        const char* logged;
    } cases[] = {
        {"<ANIMATION> 6 </ANIMATION> </PLATFORM>", "Failed to retrieve animation"},
        {"<FLOOR> <BARRIER> <EDGE> 1 </EDGE> </BARRIER> </FLOOR> </PLATFORM>", "Failed to read barrier"},
        {"<WAYPOINTS> -1 </WAYPOINTS> </PLATFORM>", "Bad waypoint count: -1"},
        {"<WAYPOINTS> 100000000 0 0 </WAYPOINTS> </PLATFORM>", "Bad waypoint count: 100000000"},
        {"<WAYPOINTS> 2 0 0 </WAYPOINTS> </PLATFORM>", "Bad value: </WAYPOINTS>"},
        {"<LOCATION> 0 0 1.5 10 </LOCATION> </PLATFORM>", "Bad value: 1.5"},
        {"<SPEED> 3 </SPEED> </PLATFORM>", "Unknown tag: <SPEED>"},
        {"<ID> 3 </ID>", "Unexpected end of data"},
    };
    for (const auto& entry : cases) {
        log.clear();
        Platform platform(map.get());
        std::istringstream in(entry.record);
        EXPECT_EQ(-1, platform.readLevel(in)) << entry.record;
        EXPECT_TRUE(log.contains(entry.logged)) << entry.record << "\n" << log.text();
    }
    expectEveryCutFails(
        log,
        platformRecord(0, 0,
                       "<ACTIVE> 1 </ACTIVE> <BRIDGE> 0 </BRIDGE> <LOOPING> 1 </LOOPING> "
                       "<ONE_WAY> 0 </ONE_WAY> <VELOCITY> 3 </VELOCITY> <WAYPOINTS> 2 0 0 5 5 "
                       "</WAYPOINTS> <INIT2> 1 </INIT2> <ID> 2 </ID>"),
        [&](std::istream& in) {
            Platform platform(map.get());
            return platform.readLevel(in);
        });
}

TEST_F(PlatformTest, SavedRecordRestoresTheWaypointItHeadsFor) {
    const std::string record = platformRecord(0, 0, "<WAYPOINTS> 3 0 0 60 0 60 60 </WAYPOINTS>");
    Platform saved(map.get());
    read(saved, record);
    runTo(saved, 60, 0);
    saved.update(frame);
    saved.setVisible(false);
    std::ostringstream out;
    ASSERT_EQ(0, saved.write(out));

    Platform restored(map.get());
    read(restored, record);
    const std::string body = out.str().substr(std::string("<PLATFORM> ").size());
    std::istringstream in(body);
    ASSERT_EQ(0, restored.read(in));
    EXPECT_EQ(2, restored.getCurrentWaypoint());
    EXPECT_NEAR(saved.getY(), restored.getY(), 1e-9);
    EXPECT_FALSE(restored.isVisible());

    expectEveryCutFails(log, body, [&](std::istream& s) {
        Platform fresh(map.get());
        std::istringstream level(record);
        fresh.readLevel(level);
        return fresh.read(s);
    });
}
