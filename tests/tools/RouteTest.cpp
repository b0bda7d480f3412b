// Routes: the text format of timed keys (what it reads, what it refuses and
// on which line), and the route player on levels compiled from sources of
// the test: a route reaches its exit, the verdict says when it does not, the
// same route plays the same frames every time, and its keys keep their times
// at any frame step.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/App/SpecialKey.h"
#include "Code/Common/Level.h"
#include "Code/Krel/Player.h"
#include "tools/harness/Route.h"
#include "tools/harness/RoutePlayer.h"
#include "tools/harness/WorldHarness.h"
#include "tools/levelc/Diagnostics.h"
#include "tools/levelc/LevelCompiler.h"

namespace {

TEST(RouteFormat, ReadsHeaderAndKeysInFrameOrder) {
    const std::string text =
        "# a comment line\n"
        "level   level1-1.xml   # the file\n"
        "random  77\n"
        "step    20\n"
        "expect  exit secret\n"
        "expect  deaths 2\n"
        "limit   900\n"
        "\n"
        "0       press   right\n"
        "+40     hold    jump 14\n"
        "+5      release right\n"
        "100     tap     fire\n"
        "100     press   up\n";
    Route route;
    std::string error;
    ASSERT_TRUE(Route::parse(text, route, error)) << error;
    EXPECT_EQ("level1-1.xml", route.level);
    EXPECT_EQ(77u, route.randomStart);
    EXPECT_EQ(20, route.stepMs);
    EXPECT_EQ(2, route.exitCode);
    EXPECT_EQ(2, route.deaths);
    EXPECT_EQ(900, route.lastFrame());
    EXPECT_EQ(900 * 20, route.lastMs());

    struct Expected {
        long frame;
        bool press;
        const char* key;
        int line;
    };
    // The hold's release lands at 54 after the release of right at 45; the
    // tap's release at 101 after the press of up written at 100.
    const std::vector<Expected> expected = {
        {0, true, "right", 9},   {40, true, "jump", 10}, {45, false, "right", 11}, {54, false, "jump", 10},
        {100, true, "fire", 12}, {100, true, "up", 13},  {101, false, "fire", 12},
    };
    ASSERT_EQ(expected.size(), route.events.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].frame * 20, route.events[i].timeMs);
        EXPECT_EQ(expected[i].press, route.events[i].press);
        EXPECT_STREQ(expected[i].key, Route::keyName(route.events[i]));
        EXPECT_EQ(expected[i].line, route.events[i].line);
    }
    // Keys reach the level as the game screen gives them.
    EXPECT_EQ(SK_RIGHT, route.events[0].key);
    EXPECT_EQ(SK_CTRL, route.events[1].key);
    EXPECT_EQ(-1, route.events[4].key);
    EXPECT_EQ(' ', route.events[4].character);
}

TEST(RouteFormat, DefaultsAndRunOut) {
    Route route;
    std::string error;
    ASSERT_TRUE(Route::parse("level a.xml\n10 press right\n+20 release right\n", route, error)) << error;
    EXPECT_EQ(1u, route.randomStart);
    EXPECT_EQ(30, route.stepMs);
    EXPECT_EQ(1, route.exitCode);
    EXPECT_EQ(0, route.deaths);
    EXPECT_EQ(30 + Route::kDefaultRunOut, route.lastFrame());
    ASSERT_TRUE(Route::parse("level a.xml\nexpect exit 7\n", route, error)) << error;
    EXPECT_EQ(7, route.exitCode);
    EXPECT_EQ(Route::kDefaultRunOut, route.lastFrame());
}

TEST(RouteFormat, RefusesBadLinesWithTheirNumbers) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"random 1\n", 1, "names no level"},
        {"level a.xml\nlevel b.xml\n", 2, "given twice"},
        {"level\n", 1, "takes the level file"},
        {"level a.xml\nrandom -3\n", 2, "whole number"},
        {"level a.xml\nrandom 12x\n", 2, "whole number"},
        {"level a.xml\nstep 0\n", 2, "1 to 30"},
        {"level a.xml\nstep 31\n", 2, "1 to 30"},
        {"level a.xml\nlimit 0\n", 2, "number of frames"},
        {"level a.xml\nlimit 99999999999\n", 2, "number of frames"},
        {"level a.xml\nexpect exit nowhere\n", 2, "main, secret or a code"},
        {"level a.xml\nexpect exit 0\n", 2, "main, secret or a code"},
        {"level a.xml\nexpect exit main\nexpect exit secret\n", 3, "given twice"},
        {"level a.xml\nexpect deaths 1\nexpect deaths 2\n", 3, "given twice"},
        {"level a.xml\nexpect lives 3\n", 2, "'expect' takes"},
        {"level a.xml\nexpect deaths\n", 2, "'expect' takes"},
        {"level a.xml\nwait 10\n", 2, "unknown statement"},
        {"level a.xml\n10 press right\n5 release right\n", 3, "time order"},
        {"level a.xml\n10 press\n", 2, "a key line is"},
        {"level a.xml\n10 press shift\n", 2, "unknown key"},
        {"level a.xml\n10 push right\n", 2, "unknown action"},
        {"level a.xml\n10 press right left\n", 2, "takes one key"},
        {"level a.xml\n10 hold jump\n", 2, "how long it is held"},
        {"level a.xml\n10 hold jump 0\n", 2, "how long it is held"},
        {"level a.xml\n10 tap jump 4\n", 2, "takes one key"},
        {"level a.xml\n1x press right\n", 2, "is not a time"},
        {"level a.xml\n+ press right\n", 2, "is not a time"},
        {"level a.xml\nms press right\n", 2, "unknown statement"},
        {"level a.xml\n+ms press right\n", 2, "is not a time"},
        {"level a.xml\n10s press right\n", 2, "is not a time"},
        {"level a.xml\n10 ms press right\n", 2, "unknown key 'press'"},
        {"level a.xml\n600ms press right\n19 release right\n", 3, "time order"},
        {"level a.xml\n10 hold jump 4s\n", 2, "how long it is held"},
        {"level a.xml\n10 hold jump 0ms\n", 2, "how long it is held"},
        {"level a.xml\n10 press right\nstep 20\n", 3, "comes before the limit and the keys"},
        {"level a.xml\nlimit 50\nstep 20\n", 3, "comes before the limit and the keys"},
        {"level a.xml\nlimit 0ms\n", 2, "number of frames"},
        {"level a.xml\nlimit 1000ms\n900ms hold jump 101ms\n", 3, "after the limit"},
        {"level a.xml\n999999 press right\n+2 release right\n", 3, "past the last frame"},
        {"level a.xml\nlimit 50\n10 press right\n60 release right\n", 4, "after the limit"},
        {"level a.xml\nlimit 50\n10 hold right 41\n", 3, "after the limit"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        Route route;
        std::string error;
        EXPECT_FALSE(Route::parse(item.text, route, error));
        EXPECT_EQ(0u, error.find("line " + std::to_string(item.line) + ": ")) << error;
        EXPECT_NE(std::string::npos, error.find(item.says)) << error;
    }
}

TEST(RouteFormat, TimesInMillisecondsAndFramesOfTheRoutesStep) {
    // Frames count the route's step (25 ms here); ms are ms; + adds either
    // to the time of the line before; a tap lasts one step of the route.
    const std::string text =
        "level a.xml\n"
        "step 25\n"
        "limit 60000ms\n"
        "4 press right\n"           // 100 ms
        "+450ms hold jump 310ms\n"  // 550 ms, up at 860 ms
        "+2 release right\n"        // 600 ms
        "1234ms tap up\n"           // up again at 1259 ms
        "+0ms hold left 3\n";       // 1234 ms, up 75 ms on
    Route route;
    std::string error;
    ASSERT_TRUE(Route::parse(text, route, error)) << error;
    EXPECT_EQ(25, route.stepMs);
    EXPECT_EQ(60000, route.lastMs());
    EXPECT_EQ(2400, route.lastFrame());
    struct Expected {
        long ms;
        bool press;
        const char* key;
    };
    const std::vector<Expected> expected = {
        {100, true, "right"}, {550, true, "jump"},  {600, false, "right"}, {860, false, "jump"},
        {1234, true, "up"},   {1234, true, "left"}, {1259, false, "up"},   {1309, false, "left"},
    };
    ASSERT_EQ(expected.size(), route.events.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].ms, route.events[i].timeMs);
        EXPECT_EQ(expected[i].press, route.events[i].press);
        EXPECT_STREQ(expected[i].key, Route::keyName(route.events[i]));
    }
    // Without a limit the route runs on for 1500 of its frames after the last key.
    ASSERT_TRUE(Route::parse("level a.xml\nstep 10\n700ms press right\n", route, error)) << error;
    EXPECT_EQ(700 + 1500 * 10, route.lastMs());
}

TEST(RouteFormat, LoadNamesTheFileAndLine) {
    Route route;
    std::string error;
    EXPECT_FALSE(Route::load("/nonexistent/x.route", route, error));
    EXPECT_EQ("/nonexistent/x.route: cannot read the file", error);
}

// A quay of 30 cells: the player's start, a water gap to jump at columns
// 8 to 10, the main exit at the right end and a secret exit up on a ledge
// left of the start.
const char* const kQuay =
    "music chapter1.ogg\n"
    "objective objective_sample.pcx\n"
    "look docks\n"
    "map quay\n"
    "grid\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "..............................\n"
    ".S............................\n"
    "====..........................\n"
    "......P.....................E.\n"
    "########...###################\n"
    "########~~~###################\n"
    "end\n"
    "start at=P\n"
    "exit main at=E\n"
    "exit secret at=S size=1x2\n";

class RoutePlay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string level;
        levelc::Diagnostics errors;
        ASSERT_TRUE(levelc::LevelCompiler::compile("quay.level", kQuay, "quay.xml", level, errors))
            << errors.text();
        m_world.writeLevel("quay.xml", level);
    }

    // Plays the route text (at stepMs, 0 for the route's own); the verdict
    // ("" when as expected).
    std::string play(const std::string& text, long* endFrame = nullptr, int stepMs = 0) {
        Route route;
        std::string error;
        EXPECT_TRUE(Route::parse(text, route, error)) << error;
        RoutePlayer player(m_world, route, stepMs);
        if (player.start() != 0) {
            return "does not start";
        }
        while (player.advance()) {
        }
        EXPECT_TRUE(player.over());
        if (endFrame != nullptr) {
            *endFrame = player.frame();
        }
        m_summary = player.summary();
        return player.verdict();
    }

    WorldHarness m_world;
    std::string m_summary;
};

// Right, a jump over the water, on to the exit.
const char* const kMainRoute =
    "level quay.xml\n"
    "0 press right\n"
    "+8 hold jump 14\n";

TEST_F(RoutePlay, ReachesTheMainExitAndEndsThere) {
    long end = 0;
    EXPECT_EQ("", play(kMainRoute, &end));
    EXPECT_EQ(1, m_world.completedCode());
    EXPECT_EQ(0, m_world.deaths());
    EXPECT_NE(std::string::npos, m_summary.find("exit 1 at frame ")) << m_summary;
    // It ended at the exit, long before the run-out.
    EXPECT_LT(end, 200);
    EXPECT_EQ(end, m_world.events().back().frame);
}

TEST_F(RoutePlay, SameRouteSameFrames) {
    long first = 0;
    long second = 0;
    ASSERT_EQ("", play(kMainRoute, &first));
    const double x = m_world.player().getX();
    ASSERT_EQ("", play(kMainRoute, &second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(x, m_world.player().getX());
}

TEST_F(RoutePlay, ReachesTheSecretExit) {
    // Left onto the ledge, into the secret box.
    EXPECT_EQ("", play("level quay.xml\nexpect exit secret\n0 press left\n+2 hold jump 14\n"));
    EXPECT_EQ(2, m_world.completedCode());
}

TEST_F(RoutePlay, VerdictSaysWhatHappenedInstead) {
    // The main exit where the secret one is expected.
    std::string verdict = play(std::string(kMainRoute) + "expect exit secret\n");
    EXPECT_NE(std::string::npos, verdict.find("expected exit 2 with 0 deaths; got exit 1 at frame"))
        << verdict;

    // Standing still: nothing by the limit, where the player stands.
    long end = 0;
    verdict = play("level quay.xml\nlimit 40\n", &end);
    EXPECT_NE(std::string::npos, verdict.find("no exit by frame 41 (1230 ms), the player at ")) << verdict;
    EXPECT_EQ(41, end);
    // The same limit in time at 7 ms frames: the first frame past 1200 ms.
    verdict = play("level quay.xml\nlimit 40\n", &end, 7);
    EXPECT_NE(std::string::npos, verdict.find("no exit by frame 172 (1204 ms), the player at ")) << verdict;

    // Walking into the water: a death the route does not expect. After the
    // restart the keys are gone and the player stands at the start.
    verdict = play("level quay.xml\nlimit 300\n0 press right\n");
    EXPECT_NE(std::string::npos, verdict.find("1 death")) << verdict;
    EXPECT_EQ(1, m_world.deaths());
}

TEST_F(RoutePlay, SameKeysReachTheExitsAtEveryStep) {
    for (int step : {30, 17, 5, 2}) {
        SCOPED_TRACE(step);
        long end = 0;
        EXPECT_EQ("", play(kMainRoute, &end, step));
        EXPECT_EQ(1, m_world.completedCode());
        EXPECT_NE(std::string::npos, m_summary.find(" ms), 0 deaths")) << m_summary;
        EXPECT_EQ("",
                  play("level quay.xml\nexpect exit secret\n0 press left\n+2 hold jump 14\n", &end, step));
        EXPECT_EQ(2, m_world.completedCode());
    }
}

// A route's keys reach the level before the frame whose span holds their
// time: a walk held from 300 ms to 900 ms covers 126 px at any step, give or
// take a frame.
TEST_F(RoutePlay, KeysKeepTheirTimesAtAnyStep) {
    const std::string walk = "level quay.xml\nlimit 1500ms\n300ms press left\n900ms release left\n";
    for (int step : {30, 17, 10, 5, 1}) {
        SCOPED_TRACE(step);
        Route route;
        std::string error;
        ASSERT_TRUE(Route::parse(walk, route, error)) << error;
        RoutePlayer player(m_world, route, step);
        ASSERT_EQ(0, player.start());
        EXPECT_EQ(step, player.stepMs());
        const double startX = m_world.player().getX();
        double setOff = -1;
        double stopped = -1;
        double lastX = startX;
        long lastWorldMs = 0;
        while (player.advance()) {
            const double x = m_world.player().getX();
            // The frame just played, from (frame - 1) x step ms.
            const long from = player.timeMs() - step;
            // Only a frame that stepped the world can show a walk.
            const long worldMs = m_world.timeMs() - m_world.level().getPendingMs();
            const bool stepped = worldMs != lastWorldMs;
            lastWorldMs = worldMs;
            if (!stepped) {
                continue;
            }
            if (x != lastX && setOff < 0) {
                setOff = static_cast<double>(from);
            }
            if (x == lastX && setOff >= 0 && stopped < 0) {
                stopped = static_cast<double>(from);
            }
            lastX = x;
        }
        // The frame that holds 300 ms is the first that walks; the one that
        // holds 900 ms the first that does not. Frames of 1 ms step the
        // world (2 ms steps) every other frame, so there it may be the next.
        const int slack = step < Level::kWorldStepMs ? 1 : 0;
        EXPECT_NEAR(300 / step * step, setOff, slack);
        EXPECT_NEAR(900 / step * step, stopped, slack);
        EXPECT_NEAR(126.0, startX - lastX, 210.0 * (step + Level::kWorldStepMs) / 1000.0 + 1e-9);
        EXPECT_EQ(1500 / step + 1, player.frame());
    }
}

// A key pressed and let go within one long frame reaches the level down and
// then up before that frame is played, as the game's loop hands on the keys
// that came while a frame went by: a jump tapped for 5 ms launches (its sound
// plays) and is cut at once, so at 30 ms the hero does not rise; in 5 ms
// frames it is held for the frame's two world steps of 2 ms.
TEST_F(RoutePlay, KeyDownAndUpWithinOneFrameBothReachTheLevel) {
    const std::string tap = "level quay.xml\nstep 5\nlimit 1000ms\n200ms tap jump\n";
    for (int step : {30, 5}) {
        SCOPED_TRACE(step);
        Route route;
        std::string error;
        ASSERT_TRUE(Route::parse(tap, route, error)) << error;
        RoutePlayer player(m_world, route, step);
        ASSERT_EQ(0, player.start());
        const double ground = m_world.player().getY();
        const int jumpsBefore = m_world.plays("jump1.ogg");
        double highest = ground;
        while (player.advance()) {
            highest = std::max(highest, m_world.player().getY());
        }
        EXPECT_EQ(1, m_world.plays("jump1.ogg") - jumpsBefore);
        // 700 px/s for a step, 1800 px/s2 less for the next; or not at all in
        // a frame of 30.
        EXPECT_NEAR(step == 5 ? 700.0 * 0.002 + (700.0 - 1800.0 * 0.002) * 0.002 : 0.0, highest - ground, 1e-6);
        EXPECT_EQ(ground, m_world.player().getY());
    }
}

TEST_F(RoutePlay, ALevelThatDoesNotReadFails) {
    EXPECT_EQ("does not start", play("level missing.xml\n0 press right\n"));
    Route route;
    std::string error;
    ASSERT_TRUE(Route::parse("level missing.xml\n", route, error));
    RoutePlayer player(m_world, route);
    EXPECT_EQ(-1, player.start());
    EXPECT_FALSE(player.advance());
    EXPECT_EQ("the level missing.xml does not read", player.verdict());
}

}  // namespace
