# Game font, score record, high-score screen and file.
list(APPEND KREL_GAME_SOURCES
  HighScoreFile.cpp
  HighScoreTable.cpp
  Score.cpp
)
