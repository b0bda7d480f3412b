// Once settled, the giant, goat and wolf sweeping past the player, the bird
// hunting him, the cart rolling and the sleepers with their Zs allocate
// nothing per update.

#include <gtest/gtest.h>

#include "Base/App/Random.h"
#include "Code/Krel/Bird.h"
#include "Code/Krel/Cart.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Giant.h"
#include "Code/Krel/Goat.h"
#include "Code/Krel/Wolf.h"
#include "tests/Code/Krel/AllocationCounter.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

using BeastAllocationTest = BeastWorld;

TEST_F(BeastAllocationTest, SettledBeastsAllocateNothingPerUpdate) {
    // The goat and the wolf stop at the pass point and charge again with
    // their sound; the recorder's log of those calls is the test's, so the
    // sounds of the charge are left out.
    world->sounds().failLoad("goat.ogg");
    world->sounds().failLoad("wolf.ogg");
    load(floorAt(0, 3200, 40) + characterRecord("7 1600 40 6 1 0 3200 -1") +
             characterRecord("8 1600 40 6 1 0 3200 -1") + characterRecord("0 1600 40 6 1 0 3200 -1") +
             characterRecord("9 1600 140 22 1 -1") + characterRecord("10 1600 40 6 1 1000 2200 5 -1") +
             characterRecord("0 2000 40 2 0 0 3200 -1") + characterRecord("9 2500 500 23 0 -1"),
         3200);
    placePlayer(1500, 40);
    const auto& characters = map().getCharacters();
    Character& wolfSleeper = *characters[5];
    Character& birdSleeper = *characters[6];
    wolfSleeper.setGassed();
    birdSleeper.setGassed();
    const auto frame = [&] {
        for (const auto& c : characters) {
            c->update(tickMs, tickDt);
        }
    };
    // Warm up: the bird finds the player, the sweeps begin, the sleepers'
    // Zs come and go.
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    ASSERT_TRUE(wolfSleeper.isAsleep());
    ASSERT_TRUE(birdSleeper.isAsleep());
    world->sounds().clearCalls();

    AllocationCounter::begin();
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    EXPECT_EQ(0, AllocationCounter::end());
    // Still sweeping.
    for (std::size_t i = 0; i < 5; ++i) {
        const int state = characters[i]->getState();
        const bool moving = i == 3 ? state == CS::FlyLeft || state == CS::FlyRight
                                   : state == CS::RunLeft || state == CS::RunRight;
        EXPECT_TRUE(moving) << i << " in " << state;
    }
}
