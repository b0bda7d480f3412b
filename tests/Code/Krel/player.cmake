# The hero: keys, actions, counters, the per-frame machine, idle pictures and
# the saved record, in the mode without a window and with the sound recorder.
krel_add_test(test_player
  SOURCES
    PlayerActionsTest.cpp
    PlayerAllocationTest.cpp
    PlayerInputTest.cpp
    PlayerRecordTest.cpp
    PlayerTimelineTest.cpp
  LIBS krel_world krel_gph_test_pictures
)
