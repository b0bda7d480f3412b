# Tests of the game font and the high scores.
krel_add_test(test_scores
  SOURCES
    HighScoreFileTest.cpp
    HighScoreTableTest.cpp
  LIBS krel_game
)
