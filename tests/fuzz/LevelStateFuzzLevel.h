#pragma once
// The level file that the fuzz target of the saved level state restores
// against, shared with the test that checks its seeds and can make them
// again. The seeds in corpus/level_state/ name this text's version (the
// checksum of its bytes): after a change here, or to the saved form of an
// object, make them again with
//   test_level_state --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds*'
// run from the build folder.

namespace level_state_fuzz {

// Below the resource root's Levels/.
inline constexpr const char* fileName = "state.xml";

// Two maps: the first with a cut-scene, backdrop and decor, barriers, items
// (the player starts on a treasure and four power-ups), a looping and a
// one-way platform, a switch, two doors (one locked), two hammers (one with
// a hazard), a falling and a pushable block, and a rat, a turret, an icicle
// and a drop; the second small, with a door back.
inline constexpr const char* levelText = R"(<LEVEL>
<PLAYER_X> 100 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>
<CAMERA_X> 100 </CAMERA_X> <CAMERA_Y> 40 </CAMERA_Y>
<INITIAL_MAP> 1 </INITIAL_MAP>
<MAP>
<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> <GRAVITY> 1800 </GRAVITY>
<IMAGE> 1 block.pcx 1 </IMAGE>
<CUTSCENE> <DIALOGUE> talk1.pcx 300 300 </DIALOGUE> </CUTSCENE>
<BACKDROP> 400 300 800 600 1 </BACKDROP>
<LAYER1_OBJECT> 400 300 800 600 1 </LAYER1_OBJECT>
<LAYER9_OBJECT> 400 300 40 40 1 </LAYER9_OBJECT>
<FOREGROUND_OBJECT> 300 100 40 40 1 </FOREGROUND_OBJECT>
<FLOOR> <BARRIER> <EDGES> 0 1600 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>
<WALL> <BARRIER> <EDGES> 0 20 1200 0 </EDGES> </BARRIER> </WALL>
<CEILING> <BARRIER> <EDGES> 0 1600 1200 1180 </EDGES> </BARRIER> </CEILING>
<PLATFORM> <ANIMATION> 1 </ANIMATION> <LOCATION> 600 200 100 20 </LOCATION>
<FLOOR> <BARRIER> <EDGES> 550 650 210 184 </EDGES> <OFFSET> 26 </OFFSET> </BARRIER> </FLOOR>
<WAYPOINTS> 2 600 200 900 200 </WAYPOINTS> <LOOPING> 1 </LOOPING> <ID> 4 </ID> </PLATFORM>
<PLATFORM> <ANIMATION> 1 </ANIMATION> <LOCATION> 1000 400 100 20 </LOCATION>
<FLOOR> <BARRIER> <EDGES> 950 1050 410 384 </EDGES> <OFFSET> 26 </OFFSET> </BARRIER> </FLOOR>
<WAYPOINTS> 2 1000 400 1030 400 </WAYPOINTS> <ONE_WAY> 1 </ONE_WAY> </PLATFORM>
<SWITCH> 500 60 30 50 4 1 </SWITCH>
<DOOR> 1400 70 80 120 2 100 70 <ANIMATION> 1 </ANIMATION> <ID> 7 </ID> <LOCKED> 1 </LOCKED> </DOOR>
<DOOR> 200 70 80 120 2 300 40 <ANIMATION> 1 </ANIMATION> </DOOR>
<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 500 40 60 500 100 </LOCATION>
<HAZARD> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 470 40 20 </LOCATION> </HAZARD> </HAMMER>
<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1260 600 40 60 600 200 </LOCATION> </HAMMER>
<OBSTACLE> <ANIMATION> 1 </ANIMATION> <LOCATION> 800 300 60 60 </LOCATION> <PROPERTIES> 0 0 0 0 </PROPERTIES>
<FLOOR> <BARRIER> <EDGES> 770 830 330 304 </EDGES> <OFFSET> 26 </OFFSET> </BARRIER> </FLOOR>
<WALL> <BARRIER> <EDGES> 770 830 330 270 </EDGES> </BARRIER> </WALL> </OBSTACLE>
<OBSTACLE> <ANIMATION> 1 </ANIMATION> <LOCATION> 400 60 60 60 </LOCATION> <PROPERTIES> 1 0 0 0 </PROPERTIES>
<FLOOR> <BARRIER> <EDGES> 370 430 90 64 </EDGES> <OFFSET> 26 </OFFSET> </BARRIER> </FLOOR>
<WALL> <BARRIER> <EDGES> 370 430 90 30 </EDGES> </BARRIER> </WALL> </OBSTACLE>
<ITEM> 0 100 60 </ITEM>
<ITEM> 11 100 60 </ITEM>
<ITEM> 12 100 60 </ITEM>
<ITEM> 15 100 60 </ITEM>
<ITEM> 16 100 60 </ITEM>
<ITEM> 1 700 60 </ITEM>
<ITEM> 7 1100 60 </ITEM>
<ITEM> 6 1330 60 hint1.pcx objective2.pcx </ITEM>
<CHARACTER> 2 900 40 2 0 700 1100 -1 </CHARACTER>
<CHARACTER> 11 300 900 14 1 0 9 -1 </CHARACTER>
<CHARACTER> 13 1500 500 0 0 -1 </CHARACTER>
<CHARACTER> 15 1550 600 0 0 1550 600 1000 -1 </CHARACTER>
</MAP>
<MAP>
<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 800 </MAP_WIDTH> <MAP_HEIGHT> 600 </MAP_HEIGHT> <GRAVITY> 1800 </GRAVITY>
<IMAGE> 1 block.pcx 1 </IMAGE>
<FLOOR> <BARRIER> <EDGES> 0 800 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>
<DOOR> 100 70 80 120 1 200 40 <ANIMATION> 1 </ANIMATION> </DOOR>
<ITEM> 2 600 60 </ITEM>
</MAP>
</LEVEL>
)";

}  // namespace level_state_fuzz
