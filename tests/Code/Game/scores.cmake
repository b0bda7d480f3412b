# Tests of the game font and the high scores.
krel_add_test(test_scores
  SOURCES
    GameFontTest.cpp
    HighScoreFileTest.cpp
    HighScoreScreenTest.cpp
    HighScoreTableTest.cpp
  LIBS krel_game
)
krel_add_test(test_scores_gl
  SOURCES
    HighScoreScreenGlTest.cpp
  LIBS krel_game OpenGL::GL
  LABELS display
)
