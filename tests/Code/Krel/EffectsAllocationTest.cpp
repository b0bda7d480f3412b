// Projectiles, bombs, reactions and the particle effects allocate nothing
// once they are made: every frame after the first (whose sound the test's
// recorder notes in a list) only steps, fades and deletes.

#include <gtest/gtest.h>

#include <memory>

#include "Base/App/Sprite.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Bomb.h"
#include "Code/Krel/GrenadeGas.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/Sparks.h"
#include "tests/Code/Krel/AllocationCounter.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

using EffectsAllocation = WorldObjects;

TEST_F(EffectsAllocation, FramesAfterTheFirstAllocateNothing) {
    Sprite at;
    at.setPosition(100, 100, -41);
    Smoke smoke(at);
    GrenadeGas gas(map.get(), at);
    Projectile knife(100, 100, 40, 40, 420, 0, -2000, "kniferight.pcx");
    Projectile bullet(100, 100, 16, 16, -420, 0, 0, "bullet.pcx");
    bullet.deflect();
    Sparks sparks(knife);
    Sparks burst(100, 100, -12);
    Bomb bomb(map.get(), nullptr, 100, 300, 30);
    Reaction reaction(nullptr, 850, 100, 200, false);
    smoke.advance(0.03);
    gas.advance(0.03);

    AllocationCounter::begin();
    for (int frame = 0; frame < 150; ++frame) {
        smoke.advance(0.03);
        gas.advance(0.03);
        sparks.advance(0.03);
        burst.advance(0.03);
        knife.update(30, 0.03);
        bullet.update(30, 0.03);
        bomb.update(30, 0.03);
        reaction.update(30);
    }
    const long allocations = AllocationCounter::end();
    EXPECT_EQ(0, allocations);
    // Every effect ran out within those frames, deleting as it went.
    EXPECT_TRUE(smoke.isDone());
    EXPECT_TRUE(gas.isFinished());
    EXPECT_TRUE(sparks.isDone());
    EXPECT_TRUE(burst.isDone());
    EXPECT_TRUE(bullet.isGone());
    EXPECT_TRUE(reaction.isExpired());
}
