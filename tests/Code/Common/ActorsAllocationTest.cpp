// Settled frames of a crowded map: a hundred characters (thugs, carts and a
// dozer pushing an obstacle among them) and fifty shots in flight step
// without allocating anything and without any list growing.
// AllocationCounter replaces operator new in this program.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "tests/Code/Common/ActorsFixture.h"
#include "tests/Code/Krel/AllocationCounter.h"

namespace CS = CharacterState;
namespace CT = CharacterType;

using ActorsAllocation = ActorsTest;

TEST_F(ActorsAllocation, AHundredCharactersAndFiftyShotsStepWithoutAllocating) {
    for (int type : {CT::Wolf, CT::Thug, CT::Dozer, CT::Cart, CT::Turret}) {
        useActorFor(type);
    }
    // A dozer running right into a pushable block with room ahead; the
    // crowd stands above the floor, out of the block's way.
    std::string body = floorRecord(0, 1600, 100, 0) + obstacleRecord(260, 140, 40, 100, true) +
                       actorRecord(CT::Dozer, 233, 100, CS::RunRight);
    const int kinds[] = {CT::Wolf, CT::Thug, CT::Cart, CT::Turret};
    for (int i = 0; i < 99; ++i) {
        const int type = kinds[i % 4];
        const int state = type == CT::Thug ? (i % 8 == 1 ? CS::RunLeft : CS::RunRight) : CS::StandRight;
        body += actorRecord(type, 100 + 14 * i, 400 + 100 * (i % 3), state);
    }
    load(levelText(1200, 100, mapBlock(1, 1600, 1200, body)));
    for (int i = 0; i < 50; ++i) {
        const double vx = i % 2 == 0 ? 10.0 : -10.0;
        MapTestAccess::addProjectile(map(), std::make_unique<Projectile>(100 + 28 * i, 1000, 16, 16, vx, 0,
                                                                         i % 5 == 0 ? 300 : 0, "bullet.pcx"));
    }
    actor(0).drives = true;
    // The first frames make what stays (the camera settles, the block is
    // first pushed).
    world.steps(5);
    const double blockX = map().getObstacles()[0]->getX();

    AllocationCounter::begin();
    world.steps(30);
    const long allocations = AllocationCounter::end();

    EXPECT_EQ(0, allocations);
    EXPECT_EQ(100u, map().getCharacters().size());
    EXPECT_EQ(50u, map().getProjectiles().size());
    EXPECT_TRUE(map().getReactions().empty());
    EXPECT_TRUE(map().getEffects().empty());
    EXPECT_TRUE(map().getPopups().empty());
    EXPECT_FALSE(world.player().isDying());
    // The dozer kept pushing all along.
    EXPECT_NEAR(blockX + 30 * 210.0 * 0.03, map().getObstacles()[0]->getX(), 1e-6);
}
