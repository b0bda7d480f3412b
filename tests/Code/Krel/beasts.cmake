# The giant, the goat, the wolf, the bird and the cart, on maps read by the
# world harness; each test steps its creature. The program counts
# allocations (AllocationCounter replaces operator new for all of it).
krel_add_test(test_beasts
  SOURCES
    CreatureFixture.cpp
    WorldObjectsFixture.cpp
    GiantTest.cpp
    GoatTest.cpp
    WolfTest.cpp
    ChargingBeastTest.cpp
    BirdTest.cpp
    CartTest.cpp
    BeastRecordTest.cpp
    BeastLevelStateTest.cpp
    BeastPaceTest.cpp
    BeastPicturesTest.cpp
    AllocationCounter.cpp
    BeastAllocationTest.cpp
  LIBS krel_harness krel_world krel_gph_test_pictures
)
