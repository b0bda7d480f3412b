// Thieves and throwers that have settled allocate nothing per update: two
// thieves running off (and then gone), an armed thief and a knife thrower
// asleep with their Zs coming and going, a bomb thrower standing watch.

#include <gtest/gtest.h>

#include "Code/Krel/Bombshelle.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/KnifeThrower.h"
#include "Code/Krel/Thief1.h"
#include "Code/Krel/Thief2.h"
#include "Code/Krel/Thief3.h"
#include "tests/Code/Krel/AllocationCounter.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

using ThiefThrowerAllocationTest = CreatureWorld;

TEST_F(ThiefThrowerAllocationTest, SettledThievesAndThrowersAllocateNothingPerUpdate) {
    load(floorAt(0, 3200, 40) + characterRecord("18 100 40 7 0 0 3100 -1 -1") +
             characterRecord("22 3000 40 6 1 100 3200 -1 -1") +
             characterRecord("23 1600 40 1 1 0 3200 -1 -1") + characterRecord("4 2000 40 2 0 1 -1") +
             characterRecord("16 2400 40 1 1 0 500 -1"),
         3200);
    placePlayer(2900.0, 1000.0);
    Thief1& runner = character<Thief1>(0);
    Thief2& shooter = character<Thief2>(1);
    Thief3& armed = character<Thief3>(2);
    KnifeThrower& knives = character<KnifeThrower>(3);
    Bombshelle& bombs = character<Bombshelle>(4);
    armed.setHitPoints(0);
    knives.setGassed();
    const auto updateAll = [&] {
        for (Character* c : {static_cast<Character*>(&runner), static_cast<Character*>(&shooter),
                             static_cast<Character*>(&armed), static_cast<Character*>(&knives),
                             static_cast<Character*>(&bombs)}) {
            c->update(frameMs, frameDt);
        }
    };
    // Warm up: the sleepers cough and fall asleep, their Zs come and go.
    for (int i = 0; i < 300; ++i) {
        updateAll();
    }
    ASSERT_TRUE(armed.isAsleep());
    ASSERT_TRUE(knives.isAsleep());
    ASSERT_EQ(CS::RunRight, runner.getState());

    AllocationCounter::begin();
    for (int i = 0; i < 400; ++i) {
        updateAll();
    }
    EXPECT_EQ(0, AllocationCounter::end());
    EXPECT_TRUE(runner.isAsleep());
    EXPECT_TRUE(shooter.isAsleep());
    EXPECT_FALSE(armed.getSleepZs().empty());
    EXPECT_EQ(CS::StandLeft, bombs.getState());
}
