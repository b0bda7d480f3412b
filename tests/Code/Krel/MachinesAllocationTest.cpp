// The machines' and the helicopter's updates allocate nothing once they have
// settled; the wreck allocates only its puffs, the same for each, and keeps
// a bounded number alive. Their sounds are kept from loading so that the
// sound recorder keeps no record.

#include <gtest/gtest.h>

#include "Code/Krel/Buzzooka.h"
#include "Code/Krel/Copter.h"
#include "Code/Krel/Dozer.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Robot.h"
#include "tests/Code/Krel/AllocationCounter.h"
#include "tests/Code/Krel/CreatureFixture.h"

using MachinesAllocationTest = CreatureWorld;

TEST_F(MachinesAllocationTest, PatrolsBurstsAndLevellingAllocateNothing) {
    for (const char* sound : {"turret.ogg", "gun.ogg", "copter.ogg"}) {
        world->sounds().failLoad(sound);
    }
    load(floorAt(0, 1600, 40) + characterRecord("5 400 40 7 0 300 600 1 -1") +
         characterRecord("6 800 40 6 0 700 1000 2 -1") + characterRecord("12 1200 40 7 0 1100 1500 3 -1") +
         characterRecord("21 400 100 2 0 0 1 -1"));
    Robot& robot = character<Robot>(0);
    Dozer& dozer = character<Dozer>(1);
    Buzzooka& buzzooka = character<Buzzooka>(2);
    Copter& copter = character<Copter>(3);
    // On the floor in the buzzooka's way and on the copter's right: the
    // copter levels and fires for ever, the buzzooka whenever it faces the
    // player.
    placePlayer(1350, 40);
    const auto frame = [&] {
        robot.update(frameMs, frameDt);
        dozer.update(frameMs, frameDt);
        buzzooka.update(frameMs, frameDt);
        buzzooka.takeFireRequest();
        copter.update(frameMs, frameDt);
        copter.takeFireRequest();
    };
    for (int i = 0; i < 100; ++i) {
        frame();
    }

    AllocationCounter::begin();
    for (int i = 0; i < 400; ++i) {
        frame();
        if (i == 200) {
            // Switched off and on again, and the copter sent levelling.
            robot.setDisabled(true);
            buzzooka.setVisible(false);
            dozer.setStopped(true);
            player().setPosition(1350, 200, player().getZ());
        }
        if (i == 250) {
            robot.setDisabled(false);
            buzzooka.setVisible(true);
            dozer.setStopped(false);
        }
    }
    EXPECT_EQ(0, AllocationCounter::end());
    EXPECT_GT(copter.getBurstCount(), 0);
    EXPECT_GT(copter.getY(), 150.0);
}

TEST_F(MachinesAllocationTest, TheWreckAllocatesTheSameForEveryPuffAndNothingElse) {
    for (const char* sound : {"glass.ogg", "gun.ogg", "copter.ogg"}) {
        world->sounds().failLoad(sound);
    }
    load(floorAt(0, 1600, 40) + characterRecord("21 400 39 42 0 0 1 -1"));
    Copter& copter = character<Copter>();
    const auto run200 = [&] {
        for (int i = 0; i < 200; ++i) {
            copter.update(frameMs, frameDt);
            copter.takeExplosionRequest();
        }
    };
    run200();
    run200();
    const std::size_t alive = copter.getSmokeCount();

    AllocationCounter::begin();
    run200();
    const long first = AllocationCounter::end();
    AllocationCounter::begin();
    run200();
    const long second = AllocationCounter::end();
    // 200 frames of 30 ms make 100 puffs.
    EXPECT_EQ(first, second);
    EXPECT_EQ(0, first % 100);
    EXPECT_LE(first / 100, 6);
    EXPECT_EQ(alive, copter.getSmokeCount());
}
