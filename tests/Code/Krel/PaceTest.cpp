// The rules kept at the pace of the 30 ms frames the levels were timed at,
// whatever the step: the draws made once per 30 ms of world time, the timers
// with the periods they had at 30 ms frames (the rest of a step carried), the
// timer starts a level gives; and, through the map's frame at steady steps of
// 30, 17, 5, 2 and 1 ms and under uneven ones, the turret's shots, the drop's
// falls, a rat's idle turn, a sleeper's Zs and the comrade alarm.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "Base/App/Random.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Level.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/ComradeAlarm.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Drop.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/Turret.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;
using CreatureBehaviours::DesignFrameDraws;

TEST(DesignFramePace, DrawsComeOncePer30MsOfWorldTimeAtAnyStep) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        DesignFrameDraws draws;
        long time = 0;
        int count = 0;
        while (time < 6000) {
            const int ms = rhythm.next();
            draws.gather(ms);
            time += ms;
            while (draws.next()) {
                ++count;
                // The n-th draw comes in the step that reaches 30 n ms.
                ASSERT_GE(time, 30L * count);
                ASSERT_LT(time, 30L * count + ms);
            }
            EXPECT_LT(draws.pending(), GameConstants::designFrameMs);
        }
        EXPECT_EQ(time / 30, count);
    }
    // No time, no draw; a long update gives at most maxPendingMs worth.
    DesignFrameDraws draws;
    draws.gather(0);
    draws.gather(-30);
    EXPECT_FALSE(draws.next());
    draws.gather(INT_MAX);
    int count = 0;
    while (draws.next()) {
        ++count;
    }
    EXPECT_EQ(DesignFrameDraws::maxPendingMs / 30, count);
}

TEST(DesignFramePace, AnIdleTurnDrawsPer30MsOfIdleTimeAndStartsAfreshAfterATurn) {
    // Below the delay nothing gathers: a turn drawn on the 4th draw comes
    // 120 ms after the first update that began at the delay.
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        Random::script({0, 0, 0, 1, 0, 0, 0, 0, 0, 1});
        int timer = 2500;
        DesignFrameDraws draws;
        long time = 0;
        std::vector<long> turns;
        while (time < 500 && turns.size() < 2) {
            const int ms = rhythm.next();
            time += ms;
            if (CreatureBehaviours::takeIdleTurn(timer, draws, ms, 50)) {
                turns.push_back(time);
                // Standing idle again from here, past the delay at once.
                timer = 2500;
            }
        }
        Random::clearScript();
        ASSERT_EQ(2u, turns.size());
        EXPECT_GE(turns[0], 120);
        EXPECT_LT(turns[0], 150);
        // Nothing carried over the turn: the next six draws from the turn.
        EXPECT_GE(turns[1] - turns[0], 180);
        EXPECT_LT(turns[1] - turns[0], 210);
    }
}

TEST(DesignFramePace, ATimerActsEveryPeriodAndCarriesTheRestOfAStep) {
    for (int period : {150, 1020, 3060}) {
        for (FrameRhythm rhythm : paceRhythms()) {
            SCOPED_TRACE(rhythm.describe() + ", period " + std::to_string(period));
            int timer = 0;
            long time = 0;
            std::vector<PaceEvent> events;
            while (time < 4L * period) {
                const int ms = rhythm.next();
                time += ms;
                if (CreatureBehaviours::elapse(timer, ms, period)) {
                    events.push_back({time, ms});
                }
                ASSERT_LT(timer, period);
            }
            expectEventsAt(events, {period, 2L * period, 3L * period, 4L * period});
        }
    }
    // A timer at or past its period before a step (made ready, or read so)
    // acts at the end of that step and starts again from 0; so does one in
    // a double.
    int ready = 150;
    EXPECT_TRUE(CreatureBehaviours::elapse(ready, 2, 150));
    EXPECT_EQ(0, ready);
    int read = 90000;
    EXPECT_TRUE(CreatureBehaviours::elapse(read, 30, 3060));
    EXPECT_EQ(0, read);
    int last = INT_MAX - 10;
    EXPECT_TRUE(CreatureBehaviours::elapse(last, 30, 3060));
    EXPECT_EQ(0, last);
    double smoke = 59.0;
    EXPECT_TRUE(CreatureBehaviours::elapse(smoke, 2, 60.0));
    EXPECT_DOUBLE_EQ(1.0, smoke);
    EXPECT_FALSE(CreatureBehaviours::elapse(smoke, 0, 60.0));
}

TEST(DesignFramePace, ALevelsTimerStartActsAtTheTimeItDidAt30MsFrames) {
    // The rule the levels were timed with: on each 30 ms frame, act when the
    // timer is past pastMs, else add the frame. Its acting frame from any
    // start is the frame on which the new timer (acting on reaching the
    // period from the converted start) acts at 30 ms frames, and at 1 ms
    // steps it acts at that very time.
    struct Rule {
        const char* name;
        double pastMs;
        double periodMs;
    };
    const Rule rules[] = {{"turret", 3000, 3060}, {"drop", 2000, 2040}, {"buzzooka", 3000, 3060}};
    for (const Rule& rule : rules) {
        for (int start = -100; start <= 3200; ++start) {
            SCOPED_TRACE(std::string(rule.name) + " from " + std::to_string(start));
            int frame = 1;
            for (double timer = start; !(timer > rule.pastMs); timer += 30.0) {
                ++frame;
            }
            const double converted = CreatureBehaviours::designFrameStart(start, rule.pastMs, rule.periodMs);
            int newFrame = 1;
            for (double timer = converted + 30.0; timer < rule.periodMs; timer += 30.0) {
                ++newFrame;
            }
            ASSERT_EQ(frame, newFrame);
            if (converted < rule.periodMs) {
                ASSERT_EQ(30.0 * frame, rule.periodMs - converted);
            }
        }
    }
    const struct {
        double start;
        double converted;
    } turret[] = {{0, 0},       {1000, 1020}, {1500, 1500}, {2999, 3000},
                  {3000, 3000}, {3001, 3030}, {3040, 3030}, {5000, 5000}};
    for (const auto& entry : turret) {
        EXPECT_EQ(entry.converted, CreatureBehaviours::designFrameStart(entry.start, 3000, 3060))
            << entry.start;
    }
    // Levels give the drop's start as 2000 - first.
    EXPECT_EQ(480.0, CreatureBehaviours::designFrameStart(500, 2000, 2040));
    EXPECT_EQ(990.0, CreatureBehaviours::designFrameStart(1000, 2000, 2040));
    EXPECT_EQ(1200.0, CreatureBehaviours::designFrameStart(1200, 2000, 2040));
}

// ------------------------------------------------------------ through the map's frame

class PaceTest : public CreatureWorld {};

TEST_F(PaceTest, TheTurretFiresEvery3060MsAtAnyStepFromTheTimeItsLevelStartGave) {
    // The level's start: at 30 ms frames the first shot came on frame
    // floor((3000 - start) / 30) + 2.
    const struct {
        int start;
        long first;
    } starts[] = {{0, 3060}, {1000, 2040}, {1500, 1560}};
    for (const auto& start : starts) {
        for (FrameRhythm rhythm : paceRhythms()) {
            SCOPED_TRACE(rhythm.describe() + ", start " + std::to_string(start.start));
            load(floorAt(0, 3200, 40) +
                     characterRecord("11 300 300 14 1 " + std::to_string(start.start) + " 9 -1"),
                 3200);
            placePlayer(400.0, 40.0);
            placeCamera(400.0, 300.0);
            const auto shots =
                framesUntil(rhythm, start.first + 2 * 3060 + 100, [&] { return plays("turret.ogg"); });
            expectEventsAt(shots, {start.first, start.first + 3060, start.first + 2 * 3060});
            world->unload();
        }
    }
}

TEST_F(PaceTest, TheTurretKeepsItsPaceOnTheLevelsOwnClockUnderUnevenDisplayFrames) {
    // The game's path: the level steps its map in its own steps, the display
    // frames drawn from 1 to 30 ms; a shot every 3060 ms, each within a
    // display frame of its time.
    world->setMapFramePerStep(false);
    for (std::uint32_t generator : {3u, 99u}) {
        SCOPED_TRACE(generator);
        load(floorAt(0, 3200, 40) + characterRecord("11 300 300 14 1 0 9 -1"), 3200);
        ASSERT_EQ(Level::kWorldStepMs, world->level().getWorldStep());
        placePlayer(400.0, 40.0);
        placeCamera(400.0, 300.0);
        const auto shots =
            framesUntil(FrameRhythm(1, 30, generator), 4 * 3060 + 100, [&] { return plays("turret.ogg"); });
        // The level carries less than one of its steps from frame to frame.
        ASSERT_EQ(4u, shots.size());
        for (std::size_t i = 0; i < shots.size(); ++i) {
            const long due = 3060L * static_cast<long>(i + 1);
            EXPECT_GE(shots[i].atMs, due) << i;
            EXPECT_LT(shots[i].atMs, due + shots[i].stepMs + Level::kWorldStepMs) << i;
        }
        world->unload();
    }
}

TEST_F(PaceTest, TheDropFallsWhenItDidAt30MsFramesAndWaits2040MsAfterEachLanding) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        // first=1500 in the level: a start of 500; the first fall on the
        // 52nd frame of 30 ms.
        load(floorAt(0, 1600, 40) + characterRecord("15 0 0 22 1 400 500 500 -1"), 3200);
        placePlayer(1400.0, 40.0);
        placeCamera(400.0, 300.0);
        Drop& drop = character<Drop>();
        std::vector<PaceEvent> falls;
        std::vector<long> expected = {1560};
        long landed = -1;
        long time = 0;
        int last = drop.getState();
        while (time < 9000) {
            const int ms = rhythm.next();
            world->step(ms);
            time += ms;
            const int state = drop.getState();
            if (state == CS::FlyLeft && last != CS::FlyLeft) {
                falls.push_back({time, ms});
                if (landed >= 0) {
                    expected.push_back(landed + 2040);
                }
            } else if (state != CS::FlyLeft && last == CS::FlyLeft) {
                landed = time;
            }
            last = state;
        }
        ASSERT_GE(falls.size(), 3u);
        falls.resize(3);
        expected.resize(3);
        expectEventsAt(falls, expected);
        world->unload();
    }
}

TEST_F(PaceTest, ARatsIdleTurnIsDrawnPer30MsOfIdleTime) {
    // The turn on the 5th draw: at 30 ms frames the draws begin on the
    // first frame that starts at 2500 ms idle or more (2520), so the turn
    // came at 2670; at any step it comes within a frame of 30 ms of it.
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        load(floorAt(0, 1600, 40) + characterRecord("2 400 40 1 1 200 600 -1"));
        placePlayer(1400.0, 40.0);
        Rat& rat = character<Rat>();
        Random::script({0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
        const auto turns = framesUntil(rhythm, 3000, [&] { return rat.getState() == CS::RunRight ? 1 : 0; });
        Random::clearScript();
        ASSERT_EQ(1u, turns.size());
        EXPECT_GE(turns[0].atMs, 2650);
        EXPECT_LT(turns[0].atMs, 2670 + turns[0].stepMs);
        world->unload();
    }
}

TEST_F(PaceTest, ASleeperRaisesAZEvery1020Ms) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        load(floorAt(0, 1600, 40) + characterRecord("2 400 40 42 0 200 600 -1"));
        placePlayer(1400.0, 40.0);
        Rat& rat = character<Rat>();
        const auto zs = framesUntil(rhythm, 3100, [&] { return static_cast<long>(rat.getSleepZs().size()); });
        expectEventsAt(zs, {1020, 2040, 3060});
        world->unload();
    }
}

TEST_F(PaceTest, AComradeAlarmTurnsTheCreature540MsIntoTheAlarm) {
    // A rat at 400 facing left, a dazed one behind it; counting the update
    // that raised the alarm, the turn comes once 540 ms have run.
    load(floorAt(0, 1600, 40) + characterRecord("2 400 40 1 1 0 1600 -1") +
         characterRecord("2 500 40 1 1 0 1600 -1"));
    Rat& self = character<Rat>(0);
    character<Rat>(1).setDazed();
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        ComradeAlarm alarm;
        int ms = rhythm.next();
        ASSERT_EQ(ComradeAlarm::Outcome::Raised, alarm.check(self, 250.0, ms));
        long time = ms;
        ComradeAlarm::Outcome outcome = ComradeAlarm::Outcome::None;
        while (outcome == ComradeAlarm::Outcome::None && time < 1000) {
            ms = rhythm.next();
            outcome = alarm.check(self, 250.0, ms);
            time += ms;
        }
        EXPECT_EQ(ComradeAlarm::Outcome::Turn, outcome);
        expectEventsAt({{time, ms}}, {540});
    }
}
