# Application object, screen flow, title, main menu, options, instructions.
list(APPEND KREL_GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/GameOptions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/KrelApplication.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LoadScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MainMenuScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MenuBackdrop.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MenuScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OptionScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SaveScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SaveSlotBox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SlideShowScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TitleScreen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TutorialScreen.cpp
)
