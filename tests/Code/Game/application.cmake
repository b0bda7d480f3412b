# Tests of the application and its screens.
krel_add_test(test_game_app
  SOURCES
    GameOptionsTest.cpp
    KrelApplicationTest.cpp
  LIBS krel_game
)

# The real program under its own Xvfb, driven by key presses.
add_test(NAME game.end_to_end
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR})
set_tests_properties(game.end_to_end PROPERTIES TIMEOUT 300)
