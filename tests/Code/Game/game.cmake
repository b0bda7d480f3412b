# The game screen, the score box and the handheld computer overlay.
krel_add_test(test_game_screen
  SOURCES
    GameScreenTest.cpp
    ScoreBoxPdaTest.cpp
  LIBS krel_game krel_gph_test_pictures
)
# Saved games: the file, the slot index, the save and load screens.
krel_add_test(test_save_game
  SOURCES
    SaveGameTest.cpp
    SaveLoadScreenTest.cpp
    SlotIndexTest.cpp
  LIBS krel_game
)
