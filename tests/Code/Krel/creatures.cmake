# The shared creature behaviours and the first kinds (rat, turret, icicle,
# drop), on maps read by the world harness; each test steps its creature.
krel_add_test(test_creatures
  SOURCES
    CreatureFixture.cpp
    WorldObjectsFixture.cpp
    CreatureBehavioursTest.cpp
    RatTest.cpp
    TurretTest.cpp
    FallingHazardTest.cpp
    CreatureRecordTest.cpp
    PaceTest.cpp
    AllocationCounter.cpp
    CreatureAllocationTest.cpp
  LIBS krel_harness krel_world krel_gph_test_pictures
)

# The guards and the figures of the story: the thug, the gunner, the knight,
# the agent and the two scientists.
krel_add_test(test_enemies
  SOURCES
    CreatureFixture.cpp
    WorldObjectsFixture.cpp
    EnemyFixture.cpp
    ThugTest.cpp
    ThugDownedTest.cpp
    GunnerTest.cpp
    KnightTest.cpp
    SceneFigureTest.cpp
    EnemyRecordTest.cpp
    EnemyPicturesTest.cpp
    EnemyFrameTest.cpp
    EnemyPaceTest.cpp
    AllocationCounter.cpp
  LIBS krel_harness krel_world krel_gph_test_pictures
)

# The thieves (Thief1, Thief2, Thief3) and the throwers (Bombshelle,
# KnifeThrower with their shared core).
krel_add_test(test_thieves_throwers
  SOURCES
    CreatureFixture.cpp
    WorldObjectsFixture.cpp
    ThiefTest.cpp
    Thief3Test.cpp
    ThrowerTest.cpp
    ThiefThrowerRecordTest.cpp
    ThiefThrowerPicturesTest.cpp
    ThiefThrowerStateTest.cpp
    ThiefThrowerPaceTest.cpp
    AllocationCounter.cpp
    ThiefThrowerAllocationTest.cpp
  LIBS krel_harness krel_world krel_gph_test_pictures
)

# The helicopter and the patrolling machines (robot, dozer, buzzooka).
krel_add_test(test_machines
  SOURCES
    CreatureFixture.cpp
    WorldObjectsFixture.cpp
    EnemyFixture.cpp
    CopterTest.cpp
    MachinesTest.cpp
    MachinesPicturesTest.cpp
    MachinePaceTest.cpp
    AllocationCounter.cpp
    MachinesAllocationTest.cpp
  LIBS krel_harness krel_world krel_gph_test_pictures
)
