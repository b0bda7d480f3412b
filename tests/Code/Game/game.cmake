# The game screen, the score box and the handheld computer overlay.
krel_add_test(test_game_screen
  SOURCES
    GameScreenTest.cpp
    ScoreBoxPdaTest.cpp
  LIBS krel_game krel_gph_test_pictures
)
