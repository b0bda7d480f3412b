# The game screen, its score box and handheld computer overlay.
list(APPEND KREL_GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/DigitRow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Pda.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SaveGameFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ScoreBox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SlotIndex.cpp
)
