# Application object, screen flow, title, main menu, options, instructions.
list(APPEND KREL_GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/GameOptions.cpp
)
