// The thieves' and throwers' rules kept at the pace of the 30 ms frames the
// levels were timed at, at steady steps of 30, 17, 5, 2 and 1 ms and under
// uneven ones: the throwers' throws, the armed thieves' aim and shots, the
// armed thief's stops while the player dies, the harmless thief's note and
// run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Code/Krel/Bombshelle.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/KnifeThrower.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Thief1.h"
#include "Code/Krel/Thief2.h"
#include "Code/Krel/Thief3.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

bool throwing(const Character& thrower) {
    return thrower.getState() == CS::AttackLeft || thrower.getState() == CS::AttackRight;
}

}  // namespace

using ThiefThrowerPace = CreatureWorld;

TEST_F(ThiefThrowerPace, AThrowerThrowsOnceThePlayerHasBeenInViewForItsTime) {
    // The knife thrower: 1050 ms in view for each throw (35 frames of 30 ms);
    // the bomb thrower: 1050 for the first, 840 for each after (28 frames).
    const struct {
        const char* record;
        long first;
        long next;
    } kinds[] = {{"4 1500 40 1 1 1 -1", 1050, 1050}, {"16 1500 40 1 1 1 500 -1", 1050, 840}};
    for (const auto& kind : kinds) {
        for (FrameRhythm rhythm : paceRhythms()) {
            SCOPED_TRACE(std::string(kind.record) + ", " + rhythm.describe());
            load(floorAt(0, 3200, 40) + characterRecord(kind.record), 3200);
            placePlayer(1300.0, 40.0);
            Character& thrower = *map().getCharacters()[0];
            std::vector<PaceEvent> starts;
            std::vector<long> due = {kind.first};
            long time = 0;
            bool was = false;
            while (time < 6000 && starts.size() < 3) {
                const int ms = rhythm.next();
                thrower.update(ms, ms / 1000.0);
                time += ms;
                const bool now = throwing(thrower);
                if (now && !was) {
                    starts.push_back({time, ms});
                } else if (!now && was) {
                    // Back to standing: the watch for the next throw starts
                    // with the next update.
                    due.push_back(time + kind.next);
                }
                was = now;
            }
            ASSERT_EQ(3u, starts.size());
            due.resize(3);
            // What a watch goes past its time is carried into the next: a
            // throw after the first may come up to a step early.
            for (std::size_t i = 0; i < starts.size(); ++i) {
                EXPECT_GE(starts[i].atMs, due[i] - (i == 0 ? 0 : 30)) << i;
                EXPECT_LT(starts[i].atMs, due[i] + starts[i].stepMs) << i;
            }
            world->unload();
        }
    }
}

TEST_F(ThiefThrowerPace, TheArmedThievesAimAndFireAtTheirTimes) {
    // Thief2 aims 510 ms after he notices the player, Thief3 1050 ms into
    // his alert; each fires 30 ms into his shooting and again 150 ms later.
    const struct {
        const char* record;
        long aim;
    } thieves[] = {{"22 1000 40 1 1 200 2800 9 -1", 510}, {"23 1500 40 1 1 100 3100 7 -1", 1050}};
    for (const auto& thief : thieves) {
        for (FrameRhythm rhythm : paceRhythms()) {
            SCOPED_TRACE(std::string(thief.record) + ", " + rhythm.describe());
            load(floorAt(0, 3200, 40) + characterRecord(thief.record), 3200);
            placePlayer(thief.aim == 510 ? 800.0 : 1300.0, 40.0);
            Character& shooter = *map().getCharacters()[0];
            long aimed = -1;
            std::vector<PaceEvent> shots;
            long time = 0;
            while (time < 2000 && shots.size() < 2) {
                const int ms = rhythm.next();
                shooter.update(ms, ms / 1000.0);
                time += ms;
                if (aimed < 0 && throwing(shooter)) {
                    aimed = time;
                    expectEventsAt({{time, ms}}, {thief.aim});
                }
                if (shooter.takeFireFlag()) {
                    shots.push_back({time, ms});
                }
            }
            ASSERT_GE(aimed, 0);
            expectEventsAt(shots, {aimed + 30, aimed + 180});
            world->unload();
        }
    }
}

TEST_F(ThiefThrowerPace, TheHarmlessThiefAsksForHisNoteAt510MsAndRunsAt540) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        // His switch shows an armed thief far off.
        load(floorAt(0, 3200, 40) + characterRecord("23 3000 40 1 1 0 3200 7 -1") +
                 "<SWITCH> 2900 40 30 50 7 0 </SWITCH>\n" + characterRecord("18 1000 40 1 1 200 2800 7 -1"),
             3200);
        placePlayer(800.0, 40.0);
        auto& thief = character<Thief1>(1);
        std::vector<PaceEvent> notes;
        std::vector<PaceEvent> runs;
        long time = 0;
        while (time < 700) {
            const int ms = rhythm.next();
            thief.update(ms, ms / 1000.0);
            time += ms;
            if (thief.takeDropFlag()) {
                notes.push_back({time, ms});
            }
            if (runs.empty() && thief.getState() == CS::RunRight) {
                runs.push_back({time, ms});
            }
        }
        ASSERT_NE(nullptr, thief.getLinkedSwitch());
        expectEventsAt(notes, {510});
        expectEventsAt(runs, {540});
        world->unload();
    }
}

TEST_F(ThiefThrowerPace, RetreatingFromADyingPlayerTheArmedThiefDrawsHisStopOncePer30Ms) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        load(floorAt(0, 3200, 40) + characterRecord("23 1500 40 1 1 100 3100 7 -1"), 3200);
        placePlayer(1300.0, 40.0);
        auto& thief = character<Thief3>();
        run(thief, 45);
        ASSERT_EQ(CS::RunLeft, thief.getState());
        player().die();
        // Every stop a different one: each draw shows.
        std::vector<int> values;
        for (int i = 0; i < 40; ++i) {
            values.push_back(i);
        }
        Random::script(values);
        const int first = rhythm.next();
        thief.update(first, first / 1000.0);
        EXPECT_EQ(200.0, thief.getPassX());
        int draws = 1;
        long time = 0;
        double stop = thief.getPassX();
        while (time < 600) {
            const int ms = rhythm.next();
            thief.update(ms, ms / 1000.0);
            time += ms;
            if (thief.getPassX() != stop) {
                stop = thief.getPassX();
                ++draws;
            }
            ASSERT_EQ(1 + time / 30, draws) << time;
        }
        Random::clearScript();
        world->unload();
    }
}
