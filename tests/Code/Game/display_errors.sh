#!/usr/bin/env bash
# The real program on displays that fail it, as a player meets them:
#  - a 640x480 screen, which has no 800x600 full-screen mode, with
#    config.dat asking for full screen: the game opens in a window and
#    plays (the title, the main menu, the options screen), the log says why;
#    the options screen shows the window's mode, asking it for full screen
#    changes nothing, and config.dat keeps full screen on, after leaving the
#    options screen and after the exit, for a later start on a larger screen;
#  - the X server ending in the middle of a game: status 1, and the line
#    that says so comes last on the error output and is in the log.
#   display_errors.sh <krel program> <resource root (the build folder)>
set -uo pipefail
program=$1
root=$2

. "$(dirname "$0")/../../game-script.sh"

game_drivers
cd "$root" || fail "no resource root $root"

# ---- A screen smaller than the picture ----------------------------------------

own_screen=640x480x24 start_own_display -noreset || fail "no display of our own"
export XDG_DATA_HOME="$work/small-home"
data="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
log="$data/kmlog.txt"
mkdir -p "$data"
# Full screen on, music off: both stay as the player set them.
printf '1 1 0 1 \n' >"$data/config.dat"
cp "$data/config.dat" "$work/config-before.dat"
"$program" >"$work/small.out" 2>"$work/small.err" &
game_pid=$!
wait_for_log "Initialized." || fail "the game did not start on a 640x480 screen"
grep -q "The display cannot show an 800x600 full-screen OpenGL window: the game opens in a window" "$log" ||
    fail "no log line for the window in place of full screen"
wait_for_window
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
[ "$geometry" = "  Geometry: 800x600" ] || fail "the window is not 800x600: $geometry"
import -window root "$work/title.png" || fail "no screenshot of the title"
press_on title Return                 # -> main menu
press_on "main menu" Down Down Down Return   # start game, resume, options -> options screen
wait_for_screen options || fail "the options screen did not show (the program shows '$(shown_screen)')"
import -window root "$work/options.png" || fail "no screenshot of the options screen"
cmp -s "$work/title.png" "$work/options.png" && fail "the options screen looks like the title"
colours=$(identify -format '%k' "$work/options.png" 2>/dev/null || echo 0)
[ "$colours" -gt 16 ] || fail "the options screen looks blank ($colours colours)"
press Down Return              # full screen asked for: the display cannot
wait_for_log "Display mode unchanged, full screen: 0" || fail "asking for full screen changed the mode"
press Escape                   # leave: options written, main menu
wait_for_log "Writing options to: $data/config.dat" || fail "the options were not written"
cmp -s "$work/config-before.dat" "$data/config.dat" ||
    fail "leaving the options screen changed config.dat to '$(cat "$data/config.dat")'"
press_on "main menu" Escape    # quit
wait_for_exit
[ "$status" -eq 0 ] || fail "the game on a 640x480 screen ended with status $status"
cmp -s "$work/config-before.dat" "$data/config.dat" || fail "config.dat changed to '$(cat "$data/config.dat")'"
grep -q "^krel: " "$work/small.err" && fail "the game said something on stderr: $(grep '^krel: ' "$work/small.err")"
grep -v "Failed to set video mode" "$log" | grep -q "ERROR!" &&
    fail "the game on a 640x480 screen logged an error beside the refused switch"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""

# ---- The X server ends in the middle of a game -------------------------------------

start_own_display -noreset || fail "no display of our own"
lost_display=$DISPLAY
export XDG_DATA_HOME="$work/lost-home"
data="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
log="$data/kmlog.txt"
mkdir -p "$data"
printf '0 1 1 1 \n' >"$data/config.dat"
"$program" >"$work/lost.out" 2>"$work/lost.err" &
game_pid=$!
wait_for_log "Initialized." || fail "the game did not start"
wait_for_window
press_on title Return                 # -> main menu
press_on "main menu" Down Return      # start game -> chapter page 1
press_on "chapter page 1" Right Return   # level 1-1
wait_for_screen level || fail "level 1-1 did not show (the program shows '$(shown_screen)')"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its display"
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
wait_for_exit
[ "$status" -eq 1 ] || fail "the game ended with status $status when its display went"
reason="lost the connection to the display $lost_display (the X server ended or the connection broke): the game cannot go on"
[ "$(grep -c '^krel: ' "$work/lost.err")" = 1 ] || fail "not one line from the program on stderr"
tail -n 1 "$work/lost.err" | grep -qxF "krel: $reason (details in $log)" ||
    fail "the last line on stderr is '$(tail -n 1 "$work/lost.err" | cat -v)'"
grep -q "ERROR! The connection to the X display was lost: $lost_display" "$log" ||
    fail "no log line for the lost display"
grep -qF "Stopping: $reason" "$log" || fail "the line is not in the log"
echo "display errors test passed"
