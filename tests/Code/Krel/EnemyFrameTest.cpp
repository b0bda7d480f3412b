// The guards inside the map's frame: two thugs charging into each other, a
// charging thug that reaches the player, a gunner's burst turned into
// bullets; and fifty of these figures stepping update after update without
// allocating.

#include <gtest/gtest.h>

#include <sstream>

#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Ego2.h"
#include "Code/Krel/Gunner.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Thug.h"
#include "tests/Code/Krel/AllocationCounter.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

using EnemyFrame = EnemyWorld;

TEST_F(EnemyFrame, TwoThugsChargingIntoEachOtherBothSlamAndSleep) {
    load(floorAt(0, 1600, 40) + characterRecord("1 500 40 7 0 0 1600 -1") +
         characterRecord("1 800 40 6 1 0 1600 -1"));
    Thug& a = character<Thug>(0);
    Thug& b = character<Thug>(1);
    putPlayer(1500, 40, true);
    ASSERT_TRUE(world->stepUntil([&] { return a.isIncapacitated(); }, 100));
    EXPECT_EQ(CS::WallSlamRight, a.getState());
    EXPECT_EQ(CS::WallSlamLeft, b.getState());
    // Each was thrown 20 px on its way.
    EXPECT_GT(b.getRight(), a.getX());
    ASSERT_TRUE(world->stepUntil([&] { return a.isAsleep() && b.isAsleep(); }, 100));
    EXPECT_EQ(CS::AsleepRight, a.getState());
    EXPECT_EQ(CS::AsleepLeft, b.getState());
    // The map's sounds: one crash each.
    EXPECT_EQ(2, plays("crash2.ogg"));
    EXPECT_EQ(0, world->deaths());
}

TEST_F(EnemyFrame, AChargingThugKillsThePlayerItReaches) {
    world->setRestartOnDeath(false);
    load(floorAt(0, 1600, 40) + characterRecord("1 1000 40 1 1 0 1600 -1"));
    putPlayer(800, 40, false);
    ASSERT_TRUE(world->stepUntil([&] { return world->deaths() > 0; }, 200));
    EXPECT_TRUE(player().isDying());
}

TEST_F(EnemyFrame, AGunnersShotsBecomeBulletsFromItsLeadingEdge) {
    world->setRestartOnDeath(false);
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 100 1500 -1"));
    putPlayer(600, 40, false);
    ASSERT_TRUE(world->stepUntil([&] { return !map().getProjectiles().empty(); }, 100));
    const Projectile& bullet = *map().getProjectiles().front();
    EXPECT_DOUBLE_EQ(740.0 - 420.0 * 0.03, bullet.getX());
    EXPECT_DOUBLE_EQ(103.0, bullet.getY());
    EXPECT_EQ(-420.0, bullet.getVelocityX());
}

TEST_F(EnemyFrame, FiftyGuardsAndFiguresStepWithoutAllocating) {
    // The player stands at the left end, where no one sees him.
    std::ostringstream records;
    for (int i = 0; i < 10; ++i) {
        const int x = 700 + i * 80;
        records << characterRecord("1 " + std::to_string(x) + " 40 2 0 600 1550 -1")
                << characterRecord("1 " + std::to_string(x) + " 40 42 0 600 1550 -1")
                << characterRecord("14 " + std::to_string(x) + " 40 2 0 600 1550 -1")
                << characterRecord("17 " + std::to_string(x) + " 40 0 0 600 1550 -1");
    }
    for (int i = 0; i < 5; ++i) {
        const int x = 700 + i * 150;
        records << characterRecord("19 " + std::to_string(x) + " 40 7 0 0 1600 -1")
                << characterRecord("20 " + std::to_string(x) + " 40 2 0 a b c 0 -1");
    }
    load(floorAt(0, 1600, 40) + records.str());
    ASSERT_EQ(50u, map().getCharacters().size());
    for (const auto& figure : map().getCharacters()) {
        figure->setLaunched(true);
    }
    putPlayer(100, 40, false);
    const auto stepAll = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            for (const auto& figure : map().getCharacters()) {
                figure->update(frameMs, frameDt);
                figure->takeShotRequest();
            }
        }
    };
    // Warm up: Zs come and go, scientists walk off and chairs leave.
    stepAll(400);
    AllocationCounter::begin();
    stepAll(200);
    EXPECT_EQ(0, AllocationCounter::end());
    EXPECT_TRUE(character<Ego2>(41).isAsleep());
    EXPECT_FALSE(character<Thug>(1).getSleepZs().empty());
}
