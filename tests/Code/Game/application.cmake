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
set_tests_properties(game.end_to_end PROPERTIES TIMEOUT 1200)

# The real program started from other folders than its data's, in an
# install's layout, with no data at all, twice on one data folder, again
# after a copy was killed, and ended by SIGHUP, SIGINT and SIGTERM.
add_test(NAME game.data_and_copies
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/data_and_copies.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(game.data_and_copies PROPERTIES TIMEOUT 1200)

# The whole program played for two minutes in repeated cycles (tools/soak.sh):
# no sanitizer report, every save loads, a clean exit.
add_test(NAME soak.short COMMAND ${CMAKE_SOURCE_DIR}/tools/soak.sh 2)
set_tests_properties(soak.short PROPERTIES TIMEOUT 900 LABELS soak ENVIRONMENT KREL_SOAK_BUILT=1)

# The real program where things around it fail: no display, a display that
# drops the first connection after SDL's probe (krel_refuse_display_once,
# preloaded), no sound device, a data folder that cannot be written, left-over
# temporary files and a log that is a link.
add_library(krel_refuse_display_once SHARED RefuseDisplayOnce.c)
# Preloaded before the sanitizer's runtime: it must not need it.
target_compile_options(krel_refuse_display_once PRIVATE -fno-sanitize=all)
target_link_options(krel_refuse_display_once PRIVATE -fno-sanitize=all)
target_link_libraries(krel_refuse_display_once PRIVATE ${CMAKE_DL_LIBS})
add_test(NAME game.start_errors
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/start_errors.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:krel_refuse_display_once>)
set_tests_properties(game.start_errors PROPERTIES TIMEOUT 1200)

# The real program on displays that fail it: a screen too small for full
# screen, an X server that ends in the middle of a game.
add_test(NAME game.display_errors
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/display_errors.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR})
set_tests_properties(game.display_errors PROPERTIES TIMEOUT 1200)

# The real program where its files cannot be written: a full disk, a folder
# or a named pipe in the log's place, a read-only data folder.
add_test(NAME game.write_errors
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/write_errors.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR})
set_tests_properties(game.write_errors PROPERTIES TIMEOUT 1200)

# The real program while another program holds the pointer grab
# (hold_pointer plays that program): a full-screen start opens in a window
# and keeps the option, a grab let go in time gives full screen, a second
# full-screen copy opens in a window, the options screen's switch to full
# screen is refused without waiting.
add_executable(hold_pointer HoldPointer.cpp)
target_link_libraries(hold_pointer PRIVATE krel_pointer_grab)
add_test(NAME game.pointer_grab
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/pointer_grab.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:hold_pointer>)
set_tests_properties(game.pointer_grab PROPERTIES TIMEOUT 1200)

# The real program while another program holds the keyboard grab alone
# (hold_pointer --keyboard): a full-screen start opens in a window and takes
# keys once the grab is let go, a grab let go in time gives full screen where
# the keys reach the game, the options screen's switch to full screen is
# refused while the keyboard is held.
add_test(NAME game.keyboard_grab
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/keyboard_grab.sh $<TARGET_FILE:krel> ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:hold_pointer>)
set_tests_properties(game.keyboard_grab PROPERTIES TIMEOUT 1200)
