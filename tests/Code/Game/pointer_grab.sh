#!/usr/bin/env bash
# The real program while another program holds the pointer grab (an open
# menu, a screen locker, a full-screen game; hold_pointer plays it), as a
# player meets it:
#  - a start with config.dat asking for full screen opens the game in an
#    800x600 window within moments, the log says why, the game plays and
#    holds no grab of its own, and config.dat keeps full screen on, after
#    leaving the options screen and after the exit;
#  - a grab let go while the start waits for it: the game gets full screen
#    (it holds the pointer then);
#  - a second full-screen copy, with a data folder of its own, while the
#    first plays full screen (holding the pointer and the keyboard): a
#    window, and both end normally;
#  - the options screen's switch to full screen while the grab is held: it
#    comes back refused, the game goes on in its window and config.dat
#    records the window; once the grab is let go the same switch gives full
#    screen.
#   pointer_grab.sh <krel program> <resource root (the build folder)> <hold_pointer program>
set -uo pipefail
program=$1
root=$2
hold_pointer=$3

. "$(dirname "$0")/../../game-script.sh"

game_drivers
cd "$root" || fail "no resource root $root"

. "$(dirname "$0")/grab-script.sh"
first_pid=""
cleanup_grab_script_more() {
    if [ -n "$first_pid" ]; then kill "$first_pid" 2>/dev/null; fi
}
in_a_window="Another program keeps the pointer, which an 800x600 full-screen OpenGL window needs: the game opens in a window"
waiting="Another program holds the pointer (AlreadyGrabbed): waiting up to 2000 ms for it"

start_own_display -noreset || fail "no display of our own"

# ---- A full-screen start while the pointer is held -----------------------------------

data_home held '1 1 0 1 '
hold
start_game held
# Without the window in place of full screen the game would wait for the
# pointer as long as it is held: "Initialized." never comes.
wait_for_log "Initialized." || fail "the game did not start while another program held the pointer"
grep -qF "$waiting" "$log" || fail "no log line for the wait for the pointer"
grep -qF "$in_a_window" "$log" || fail "no log line for the window in place of full screen"
wait_for_window
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
[ "$geometry" = "  Geometry: 800x600" ] || fail "the window is not 800x600: $geometry"
import -window root "$work/held-title.png" || fail "no screenshot of the title"
colours=$(identify -format '%k' "$work/held-title.png" 2>/dev/null || echo 0)
[ "$colours" -gt 16 ] || fail "the title looks blank ($colours colours)"
[ "$(corner_colours "$work/held-title.png")" -gt 16 ] || fail "the title is not at the top left"
let_go
is_held --pointer && fail "the game in a window holds the pointer"
press_on title Return                 # -> main menu
press_on "main menu" Down Down Down Return   # start game, resume, options -> options screen
press_on options Escape               # leave: options written, main menu
wait_for_log "Writing options to: $data/config.dat" || fail "the options were not written"
config_is '1 1 0 1 ' "leaving the options screen"
press_on "main menu" Escape           # quit
wait_for_end
config_is '1 1 0 1 ' "after the exit"
no_errors held

# ---- The grab let go while the start waits for it --------------------------------------

data_home freed '1 1 0 1 '
hold
start_game freed
wait_for_log "$waiting" || fail "the game did not wait for the pointer"
let_go
wait_for_log "Initialized." || fail "the game did not start once the pointer was let go"
grep -q "The pointer came free after [0-9]* ms" "$log" || fail "no log line for the pointer come free"
grep -qF "$in_a_window" "$log" && fail "the game opened in a window though the pointer came free in time"
is_held --pointer || fail "the game in full screen does not hold the pointer"
wait_for_window
import -window root "$work/freed-title.png" || fail "no screenshot of the title"
colours=$(identify -format '%k' "$work/freed-title.png" 2>/dev/null || echo 0)
[ "$colours" -gt 16 ] || fail "the title in full screen looks blank ($colours colours)"
[ "$(corner_colours "$work/freed-title.png")" = 1 ] || fail "the title is not in the middle of a full screen"
press_on title Return                 # -> main menu
press_on "main menu" Escape           # quit
wait_for_end
is_held --pointer && fail "the pointer stays held after the game"
no_errors freed

# ---- A second full-screen copy while the first plays full screen -----------------------

data_home first '1 1 0 1 '
start_game first
wait_for_log "Initialized." || fail "the first copy did not start"
first_pid=$game_pid
first_log=$log
is_held --pointer || fail "the first copy in full screen does not hold the pointer"
data_home second '1 1 0 1 '
start_game second
wait_for_log "Initialized." || fail "the second copy did not start while the first plays full screen"
# The first copy holds the keyboard as well.
grep -qF "Another program keeps the pointer and the keyboard, which an 800x600 full-screen OpenGL window needs: the game opens in a window" "$log" ||
    fail "the second copy did not open in a window"
grep -qF "$in_a_window" "$first_log" && fail "the first copy opened in a window"
# The first copy has the keyboard as well as the pointer: it is ended
# first, then the second plays in its window.
second_pid=$game_pid
second_log=$log
game_pid=$first_pid
log=$first_log
first_pid=""
press_on title Return                 # first copy: -> main menu
press_on "main menu" Escape           # quit
wait_for_end
game_pid=$second_pid
log=$second_log
wait_for_window
press_on title Return                 # second copy: -> main menu
press_on "main menu" Escape           # quit
wait_for_end
config_is '1 1 0 1 ' "the second copy, after the exit"
no_errors second

# ---- The options screen's switch to full screen while the pointer is held --------------

data_home toggle '0 1 0 1 '
start_game toggle
wait_for_log "Initialized." || fail "the game did not start in a window"
wait_for_window
press_on title Return                 # -> main menu
press_on "main menu" Down Down Down Return   # options screen
wait_for_screen options || fail "the options screen did not show (the program shows '$(shown_screen)')"
hold
press Down Return                     # full screen asked for: the pointer is held
wait_for_log "Another program keeps the pointer, which full screen needs; nothing was changed." ||
    fail "no log line for the refused switch"
wait_for_log "Display mode unchanged, full screen: 0" || fail "the refused switch changed the mode"
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
[ "$geometry" = "  Geometry: 800x600" ] || fail "the window is not 800x600 after the refused switch: $geometry"
let_go
is_held --pointer && fail "the game holds the pointer after the refused switch"
press Escape                          # leave: options written, main menu
wait_for_log "Writing options to: $data/config.dat" || fail "the options were not written"
config_is '0 1 0 1 ' "leaving the options screen after the refused switch"
# The options button and the full-screen box are still the hovered controls.
press_on "main menu" Return           # options screen again
press_on options Return               # full screen asked for: the pointer is free now
within "$wait_limit" is_held --pointer ||
    fail "the switch to full screen did not give full screen once the pointer was free"
press Escape                          # leave: options written, main menu
within "$wait_limit" config_says '1 1 0 1 '
config_is '1 1 0 1 ' "leaving the options screen in full screen"
press_on "main menu" Escape           # quit
wait_for_end
no_errors toggle
echo "pointer grab test passed"
