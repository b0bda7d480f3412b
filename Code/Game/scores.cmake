# Game font, score record, high-score screen and file.
list(APPEND KREL_GAME_SOURCES
  GameFont.cpp
  HighScoreFile.cpp
  HighScoreScreen.cpp
  HighScoreTable.cpp
  Score.cpp
)
