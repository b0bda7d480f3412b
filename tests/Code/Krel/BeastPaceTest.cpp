// The beasts' rules kept at the pace of the 30 ms frames the levels were
// timed at, at steady steps of 30, 17, 5, 2 and 1 ms and under uneven ones:
// the goat's random run-off (the same times for the same random source), the
// wolf's and the giant's charge after their alert, and the wolf's plucks.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Giant.h"
#include "Code/Krel/Goat.h"
#include "Code/Krel/Wolf.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

namespace {

// A standing goat facing left at (800, 40), alerted, with full hit points.
const char* const alertedGoat =
    " -1 -1 2 1 <CHARACTER> 2 2 2 1 1 <SPRITE> 800 40 -41 100 100 1 </SPRITE> </CHARACTER> </GOAT>";

}  // namespace

using BeastPace = BeastWorld;

TEST_F(BeastPace, AGoatsRunOffTimesAreTheSameAtEveryStepForTheSameRandomSource) {
    // One draw in 500 per 30 ms of standing: 15 s on average. The same
    // seeded source gives each run the same draws, so at every step each
    // run-off comes in the update that reaches its time at 30 ms frames, and
    // the distribution of the time per second is the same.
    constexpr int runs = 40;
    load(floorAt(0, 1600, 40) + characterRecord("8 800 40 1 1 0 1600 -1"));
    placePlayer(100, 900);
    Goat& goat = character<Goat>();
    std::vector<long> atDesignFrames;
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        Random::restart(12345);
        std::vector<long> times;
        long total = 0;
        for (int run = 0; run < runs; ++run) {
            std::istringstream in(alertedGoat);
            ASSERT_EQ(0, goat.read(in));
            ASSERT_EQ(CS::StandLeft, goat.getState());
            long time = 0;
            while (goat.getState() == CS::StandLeft && time < 600000) {
                const int ms = rhythm.next();
                goat.update(ms, ms / 1000.0);
                time += ms;
            }
            ASSERT_EQ(CS::RunRight, goat.getState());
            times.push_back(time);
            total += time;
        }
        if (atDesignFrames.empty()) {
            atDesignFrames = times;
            // The mean over these runs, near the 15 s of one draw in 500.
            EXPECT_GT(total / runs, 10000);
            EXPECT_LT(total / runs, 20000);
            continue;
        }
        for (int run = 0; run < runs; ++run) {
            // The draw that runs it off is due at the same time: the update
            // that reaches it runs off.
            EXPECT_GE(times[run], atDesignFrames[run]) << "run " << run;
            EXPECT_LT(times[run], atDesignFrames[run] + 30) << "run " << run;
        }
    }
}

TEST_F(BeastPace, TheWolfAndTheGiantChargeOnceTheirAlertHasRun1050Ms) {
    for (const char* kind : {"0", "7"}) {
        for (FrameRhythm rhythm : paceRhythms()) {
            SCOPED_TRACE(std::string(kind) + ", " + rhythm.describe());
            load(floorAt(0, 1600, 40) + characterRecord(std::string(kind) + " 800 40 1 1 0 1600 -1"));
            placePlayer(600, 40);
            Character& beast = *map().getCharacters()[0];
            const auto charges =
                updatesUntil(beast, rhythm, 1100, [&] { return beast.getState() == CS::RunLeft ? 1 : 0; });
            expectEventsAt(charges, {1050});
            world->unload();
        }
    }
}

TEST_F(BeastPace, AGassedWolfPlucksOnceForEachOfItsTwoPicturesAndSleepsOnTheSeventh) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        load(floorAt(0, 1600, 40) + characterRecord("0 800 40 1 1 0 1600 -1"));
        placePlayer(100, 900);
        Wolf& wolf = character<Wolf>();
        wolf.setGassed();
        const auto plucks = updatesUntil(wolf, rhythm, 2300, [&] { return plays("pluck.ogg"); });
        // Once as the second picture comes up (375 ms in), once for the
        // fourth (1125 ms in), heard in the update that finds it.
        ASSERT_EQ(2u, plucks.size());
        EXPECT_GE(plucks[0].atMs, 375);
        EXPECT_LT(plucks[0].atMs, 375 + 60);
        EXPECT_GE(plucks[1].atMs, 1125);
        EXPECT_LT(plucks[1].atMs, 1125 + 90);
        EXPECT_TRUE(wolf.isAsleep());
        world->unload();
    }
}
