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
    AllocationCounter.cpp
    CreatureAllocationTest.cpp
  LIBS krel_harness krel_world krel_gph_test_pictures
)

# The helicopter and the patrolling machines (robot, dozer, buzzooka).
krel_add_test(test_machines
  SOURCES
    CreatureFixture.cpp
    WorldObjectsFixture.cpp
    CopterTest.cpp
    MachinesTest.cpp
    AllocationCounter.cpp
    MachinesAllocationTest.cpp
  LIBS krel_harness krel_world krel_gph_test_pictures
)
