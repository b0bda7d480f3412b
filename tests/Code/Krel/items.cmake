# The pick-ups, the grenade and the hint: pictures, sounds, values, the
# collect-fade-rise of the popup and the saved records, in the mode without
# a window and with the sound recorder.
krel_add_test(test_items
  SOURCES
    WorldObjectsFixture.cpp
    ItemTest.cpp
    ItemRecordTest.cpp
  LIBS krel_world krel_gph_test_pictures
)
