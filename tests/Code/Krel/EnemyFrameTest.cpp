// The guards inside the map's frame: two thugs charging into each other, a
// charging thug that reaches the player, a gunner's burst turned into
// bullets; and fifty of these figures stepping update after update without
// allocating.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Base/App/Random.h"
#include "Code/Common/Level.h"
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

TEST_F(EnemyFrame, AnUpdateOfZeroTimeLeavesAnAwakeGuardAsItIs) {
    // A zero step reads as refused, so without the guard a run or a walk
    // would stop (or an overrun start its drop), a shot go off and an idle
    // draw turn the guard.
    struct Case {
        const char* name;
        std::string level;
        // Brings the guard into the state to try.
        std::function<void(Character&)> prepare;
    };
    const auto idle = [](Character& c) { c.update(2500, 2.5); };
    const auto none = [](Character&) {};
    const Case cases[] = {
        {"a thug overrunning toward an edge",
         floorAt(0, 1000, 300) + characterRecord("1 900 300 7 0 0 1600 -1"),
         [](Character& c) {
             std::istringstream in("1200 850 0 0 " +
                                   characterBlock(1, 2, CS::RunRight, false, 900, 300, -41, 120, 120) +
                                   "</THUG>");
             ASSERT_EQ(0, c.read(in));
         }},
        {"a thug charging", floorAt(0, 1600, 40) + characterRecord("1 800 40 6 1 0 1600 -1"), none},
        {"a thug walking", floorAt(0, 1600, 40) + characterRecord("1 800 40 3 1 0 1600 -1"), none},
        {"a thug standing idle", floorAt(0, 1600, 40) + characterRecord("1 800 40 1 1 0 1600 -1"), idle},
        {"a gunner running", floorAt(0, 1600, 40) + characterRecord("14 800 40 6 1 0 1600 -1"), none},
        {"a gunner firing", floorAt(0, 1600, 40) + characterRecord("14 800 40 14 1 0 1600 -1"), none},
        {"a gunner standing idle", floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 0 1600 -1"), idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.level);
        Character& guard = *map().getCharacters()[0];
        putPlayer(1500, 900, false);
        c.prepare(guard);
        const int state = guard.getState();
        const double x = guard.getX();
        const double y = guard.getY();
        Random::script({1, 1});
        guard.update(0, 0.0);
        EXPECT_EQ(state, guard.getState());
        EXPECT_EQ(x, guard.getX());
        EXPECT_EQ(y, guard.getY());
        EXPECT_FALSE(guard.takeShotRequest());
        if (auto* thug = dynamic_cast<Thug*>(&guard)) {
            EXPECT_EQ(-1.0, thug->getDropX());
        }
        // No draw was taken.
        EXPECT_EQ(1, Random::next());
        EXPECT_EQ(1, Random::next());
        world->unload();
    }
}

TEST_F(EnemyFrame, AGunnerSavedInABurstLoadsFiringAndFiresAtOnce) {
    load(floorAt(0, 1600, 40) + characterRecord("14 800 40 1 1 100 1500 -1"));
    Gunner& gunner = character<Gunner>();
    putPlayer(600, 40, false);
    ASSERT_TRUE(runUntil(
        gunner, [&] { return gunner.getShotCount() == 2; }, 200));
    gunner.takeShotRequest();
    std::ostringstream saved;
    ASSERT_EQ(0, world->level().saveState(saved)) << log.text();
    saved << "400 300 ";

    Level loaded(world.get(), &player());
    std::istringstream in(saved.str());
    ASSERT_EQ(0, loaded.restoreState(in)) << log.text();
    auto& restored = dynamic_cast<Gunner&>(*loaded.getCurrentMap()->getCharacters()[0]);
    // The burst is lost, the firing state kept: its first update fires.
    EXPECT_EQ(CS::AttackLeft, restored.getState());
    EXPECT_TRUE(shows(restored, CS::StandLeft));
    EXPECT_EQ(0, restored.getShotCount());
    restored.update(frameMs, frameDt);
    EXPECT_TRUE(restored.takeShotRequest());
    EXPECT_EQ(1, restored.getShotCount());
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
