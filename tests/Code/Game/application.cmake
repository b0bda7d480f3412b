# Tests of the application and its screens.
krel_add_test(test_game_app
  SOURCES
    GameOptionsTest.cpp
  LIBS krel_game
)
