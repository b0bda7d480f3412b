# The game screen, the score box and the handheld computer overlay.
krel_add_test(test_game_screen
  SOURCES
    GameScreenTest.cpp
    ScoreBoxPdaTest.cpp
  LIBS krel_game krel_gph_test_pictures
)
# Saved games: the file, the slot index, the save and load screens.
krel_add_test(test_save_game
  SOURCES
    SaveGameTest.cpp
    SaveLoadScreenTest.cpp
    SlotIndexTest.cpp
  LIBS krel_game
)

# The real program with slot names the font cannot show (kept byte for byte),
# a whole save whose level file is damaged (the load screen says so), and
# pictures and sounds of the game's data removed or damaged: one entry per
# part of the script, each under its own Xvfb, so that they run side by side.
foreach(part names level pictures sound)
  add_test(NAME game.names_and_damaged_data.${part}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/names_and_damaged_data.sh ${part} $<TARGET_FILE:krel>
                   ${CMAKE_BINARY_DIR})
  set_tests_properties(game.names_and_damaged_data.${part} PROPERTIES TIMEOUT 1200)
endforeach()

# The real program with each kind of game data file as a folder, a named pipe
# or cut short: the title's and the menus' pictures end the start, the others
# are named and the game goes on (damaged_data.sh, in two parts that run side
# by side).
foreach(part start play)
  add_test(NAME game.damaged_data.${part}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/damaged_data.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR} ${part})
  set_tests_properties(game.damaged_data.${part} PROPERTIES TIMEOUT 1200)
endforeach()
