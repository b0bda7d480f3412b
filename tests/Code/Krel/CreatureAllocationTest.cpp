// The creatures' updates allocate nothing once they have settled: a rat
// walking and asleep with its Zs, a turret firing and a drop falling again
// and again (off screen, so that the sound recorder keeps no record).

#include <gtest/gtest.h>

#include "Base/App/Random.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Drop.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/Turret.h"
#include "tests/Code/Krel/AllocationCounter.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

using CreatureAllocationTest = CreatureWorld;

TEST_F(CreatureAllocationTest, SettledCreaturesAllocateNothingPerUpdate) {
    load(floorAt(0, 1600, 40) + characterRecord("2 100 40 7 0 0 1600 -1") +
         characterRecord("2 800 40 2 0 0 1600 -1") + characterRecord("11 300 300 14 1 0 9 -1") +
         characterRecord("15 0 0 0 0 400 500 0 -1"));
    placeCamera(10000.0, 10000.0);
    Rat& walker = character<Rat>(0);
    Rat& sleeper = character<Rat>(1);
    Turret& turret = character<Turret>(2);
    Drop& drop = character<Drop>(3);
    sleeper.setGassed();
    // Warm up: the sleeper's Zs come and go, the turret fires, the drop
    // falls and lands.
    for (int i = 0; i < 400; ++i) {
        sleeper.update(frameMs, frameDt);
        turret.update(frameMs, frameDt);
        turret.takeFireFlag();
        drop.update(frameMs, frameDt);
    }
    ASSERT_EQ(CS::AsleepRight, sleeper.getState());

    AllocationCounter::begin();
    for (int i = 0; i < 400; ++i) {
        walker.update(frameMs, frameDt);
        sleeper.update(frameMs, frameDt);
        turret.update(frameMs, frameDt);
        turret.takeFireFlag();
        drop.update(frameMs, frameDt);
    }
    EXPECT_EQ(0, AllocationCounter::end());
    EXPECT_FALSE(sleeper.getSleepZs().empty());
    EXPECT_EQ(CS::RunRight, walker.getState());
}
