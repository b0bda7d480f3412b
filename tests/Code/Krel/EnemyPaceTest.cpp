// The guards' rules kept at the pace of the 30 ms frames the levels were
// timed at, at steady steps of 30, 17, 5, 2 and 1 ms and under uneven ones:
// a gunner's alert, burst and longer wait through the map's frame; a thug's
// alert, its idle draws and the length of its walk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Gunner.h"
#include "Code/Krel/Thug.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

using EnemyPace = EnemyWorld;

TEST_F(EnemyPace, AGunnersAlertBurstAndLongerWaitKeepTheirTimesThroughTheMapsFrame) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        // His limit at his left edge: he cannot run after a burst, not even
        // a step of 1 ms. The player stands in his sight on the armor, which
        // turns the bullets away.
        load(floorAt(0, 1600, 40) + "<ITEM> 12 600 60 </ITEM>\n" +
             characterRecord("14 800 40 1 1 740 1500 -1"));
        putPlayer(600, 40, false);
        Gunner& gunner = character<Gunner>();
        std::vector<long> entries;
        std::vector<long> standing;
        std::vector<PaceEvent> shots;
        long time = 0;
        int state = gunner.getState();
        int played = 0;
        while (time < 4500 && shots.size() < 5) {
            const int ms = rhythm.next();
            world->step(ms);
            time += ms;
            if (gunner.getState() != state) {
                state = gunner.getState();
                (state == CS::AttackLeft ? entries : standing).push_back(time);
            }
            for (; played < plays("gun.ogg"); ++played) {
                shots.push_back({time, ms});
            }
        }
        ASSERT_GT(map().getArmorTimer(), 0);
        ASSERT_EQ(2u, entries.size());
        ASSERT_EQ(1u, standing.size());
        ASSERT_EQ(5u, shots.size());
        // The alert fires once it has run 1050 ms (the 35th frame of 30 ms).
        EXPECT_GE(entries[0], 1050);
        EXPECT_LT(entries[0], 1050 + 30);
        // The first shot 30 ms into the firing, then every 150 ms.
        const std::vector<PaceEvent> burst(shots.begin(), shots.begin() + 4);
        expectEventsAt(burst, {entries[0] + 30, entries[0] + 180, entries[0] + 330, entries[0] + 480});
        // He stands, watches 1050 ms more without a reaction, and his next
        // first shot comes 1140 ms into the firing.
        EXPECT_GE(entries[1] - standing[0], 1050);
        EXPECT_LT(entries[1] - standing[0], 1050 + 30);
        expectEventsAt({shots[4]}, {entries[1] + 1140});
        world->unload();
    }
}

TEST_F(EnemyPace, AThugChargesOnceItsAlertHasRun1050Ms) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
        putPlayer(600, 40, false);
        Thug& thug = character<Thug>();
        const auto charges =
            framesUntil(rhythm, 1100, [&] { return thug.getState() == CS::RunLeft ? 1 : 0; });
        expectEventsAt(charges, {1050});
        world->unload();
    }
}

TEST_F(EnemyPace, AThugsIdleDrawsAndItsWalkKeepTheirTimes) {
    // Idle past the delay, the walk drawn on the third draw (90 ms), 3000 ms
    // drawn (a first draw of 0): it walks 3030 ms (whole frames of 30 ms
    // past 3000) and stands in the update after.
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        load(floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 100 1500 -1"));
        putPlayer(1500, 40, false);
        Thug& thug = character<Thug>();
        thug.update(2500, 2.5);
        Random::script({0, 0, 2, 0});
        long time = 0;
        long walked = -1;
        PaceEvent stood{-1, 0};
        while (time < 4000 && stood.atMs < 0) {
            const int ms = rhythm.next();
            thug.update(ms, ms / 1000.0);
            time += ms;
            if (walked < 0 && thug.getState() == CS::WalkLeft) {
                walked = time;
                expectEventsAt({{time, ms}}, {90});
            } else if (walked >= 0 && thug.getState() == CS::StandLeft) {
                stood = {time - walked, ms};
            }
        }
        Random::clearScript();
        ASSERT_GE(walked, 0);
        EXPECT_EQ(3000.0, thug.getWanderTime());
        // 3030 ms walked, then the update that stands.
        EXPECT_GE(stood.atMs, 3030 + stood.stepMs);
        EXPECT_LT(stood.atMs, 3030 + 30 + stood.stepMs);
        EXPECT_NEAR(800.0 - 85.0 * (stood.atMs - stood.stepMs) / 1000.0, thug.getX(), 85.0 * 0.03);
        world->unload();
    }
}
