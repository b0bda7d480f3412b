#!/usr/bin/env bash
# The real program while another program holds the keyboard grab, and the
# pointer stays free (an open menu, a screen locker; hold_pointer --keyboard
# plays it), as a player meets it:
#  - a start with config.dat asking for full screen opens the game in an
#    800x600 window after its two seconds' wait, the log says why, the game
#    holds no grab of its own, and once the other program lets go the keys
#    reach the game (Return takes the title to the main menu); config.dat
#    keeps full screen on;
#  - the keyboard let go while the start waits for it: the game gets full
#    screen, holds the keyboard, and the keys reach it;
#  - the options screen's switch to full screen (a click on its box, since
#    no key reaches the game) while the keyboard is held: it comes back
#    refused with its log line, the game goes on in its window; once the
#    keyboard is let go the same click gives full screen, where the keys
#    reach the game.
# Each key is pressed once the screen that takes it shows (press_on); that it
# reached the game is seen on a screenshot whose menu heading has changed and
# stands still. The grabs and the game's files: grab-script.sh.
#   keyboard_grab.sh <krel program> <resource root (the build folder)> <hold_pointer program>
set -uo pipefail
program=$1
root=$2
hold_pointer=$3

. "$(dirname "$0")/../../game-script.sh"

game_drivers
cd "$root" || fail "no resource root $root"

. "$(dirname "$0")/grab-script.sh"

# The game's picture lies at the top left of the screen in a window, in the
# middle of the 1024x768 screen in full screen: set by the cases.
origin=+0+0
# heading <shot> <out>: the inside of the menus' heading box ("MAIN MENU",
# "OPTIONS"), which stands still; on the title the same place shows
# twinkling stars and letters.
heading() {
    local x=${origin#+}
    local y=${x#*+}
    x=${x%%+*}
    convert "$1" -crop "180x17+$((x + 310))+$((y + 174))" +repage "$2" || fail "cannot cut $1"
}
# The heading differs much from the one kept in $work/heading-before.png
# (not by a few twinkling stars) and stands still in a second shot: another
# menu shows.
heading_changed() {
    heading "$1" "$work/heading-now.png"
    local differing
    differing=$(compare -metric AE "$work/heading-before.png" "$work/heading-now.png" null: 2>&1)
    [ "${differing%% *}" -gt 500 ] 2>/dev/null || return 1
    sleep 0.3
    import -window root "$work/again.png" 2>/dev/null || return 1
    heading "$work/again.png" "$work/heading-again.png"
    same_picture "$work/heading-now.png" "$work/heading-again.png"
}
# The title shows: many colours.
title_shows() {
    [ "$(identify -format '%k' "$1" 2>/dev/null || echo 0)" -gt 16 ]
}
# wait_for_title <name>: the title, shot into $work/<name>-title.png; its
# heading kept for the next screen.
wait_for_title() {
    shot_until "$work/$1-title.png" title_shows || fail "$1: no title on the screen"
    heading "$work/$1-title.png" "$work/heading-before.png"
}
# next_menu <name> <what>: waits for the next menu, shot into
# $work/<name>.png, and keeps its heading.
next_menu() {
    shot_until "$work/$1.png" heading_changed || fail "no $2 after the keys: they did not reach the game"
    heading "$work/$1.png" "$work/heading-before.png"
}

waiting="Another program holds the keyboard (AlreadyGrabbed): waiting up to 2000 ms for it"
in_a_window="Another program keeps the keyboard, which an 800x600 full-screen OpenGL window needs: the game opens in a window"
refused="       Another program keeps the keyboard, which full screen needs; nothing was changed."

start_own_display -noreset || fail "no display of our own"

# ---- A full-screen start while the keyboard is held -----------------------------------

data_home held '1 1 0 1 '
hold --keyboard
start_game held
wait_for_log "Initialized." || fail "the game did not start while another program held the keyboard"
grep -qF "$waiting" "$log" || fail "no log line for the wait for the keyboard"
grep -qF "$in_a_window" "$log" || fail "no log line for the window in place of full screen"
grep -q "came free" "$log" && fail "the log says a grab came free, though the keyboard stayed held"
wait_for_window
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
[ "$geometry" = "  Geometry: 800x600" ] || fail "the window is not 800x600: $geometry"
origin=+0+0
wait_for_title held
[ "$(corner_colours "$work/held-title.png")" -gt 16 ] || fail "the title is not at the top left"
let_go
is_held --keyboard && fail "the game in a window holds the keyboard"
is_held --pointer && fail "the game in a window holds the pointer"
press_on title Return          # -> main menu
next_menu held-menu "main menu"
press_on "main menu" Escape    # quit
wait_for_end
config_is '1 1 0 1 ' "after the exit"
no_errors held

# ---- The keyboard let go while the start waits for it ---------------------------------

data_home freed '1 1 0 1 '
hold --keyboard
start_game freed
wait_for_log "$waiting" || fail "the game did not wait for the keyboard"
let_go
wait_for_log "Initialized." || fail "the game did not start once the keyboard was let go"
grep -q "The keyboard came free after [0-9]* ms" "$log" || fail "no log line for the keyboard come free"
grep -qF "$in_a_window" "$log" && fail "the game opened in a window though the keyboard came free in time"
is_held --keyboard || fail "the game in full screen does not hold the keyboard"
is_held --pointer || fail "the game in full screen does not hold the pointer"
# The window is not given the focus here: the keys reach the game by its
# grab alone, as on a desktop where another window has the focus.
origin=+112+84
wait_for_title freed
[ "$(corner_colours "$work/freed-title.png")" = 1 ] || fail "the title is not in the middle of a full screen"
press_on title Return          # -> main menu
next_menu freed-menu "main menu in full screen"
press_on "main menu" Escape    # quit
wait_for_end
is_held --keyboard && fail "the keyboard stays held after the game"
no_errors freed

# ---- The options screen's switch to full screen while the keyboard is held ------------

data_home toggle '0 1 0 1 '
start_game toggle
wait_for_log "Initialized." || fail "the game did not start in a window"
wait_for_window
origin=+0+0
wait_for_title toggle
press_on title Return          # -> main menu
next_menu toggle-menu "main menu"
press_on "main menu" Down Down Down Return    # start game, resume, options -> options screen
next_menu toggle-options "options screen"
hold --keyboard
# No key reaches the game now: the pointer asks for full screen, on the box
# (its middle lies 300 pixels from the left of the picture, 261 from the top).
xdotool mousemove 300 261 click 1
wait_for_log "$refused" || fail "no log line for the refused switch"
wait_for_log "Display mode unchanged, full screen: 0" || fail "the refused switch changed the mode"
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
[ "$geometry" = "  Geometry: 800x600" ] || fail "the window is not 800x600 after the refused switch: $geometry"
let_go
is_held --keyboard && fail "the game holds the keyboard after the refused switch"
is_held --pointer && fail "the game holds the pointer after the refused switch"
# The box is still under the pointer: full screen asked for again.
xdotool click 1
within "$wait_limit" is_held --keyboard || fail "the switch to full screen did not give full screen once the keyboard was free"
press_on options Escape        # leave: options written, main menu
wait_for_log "Writing options to: $data/config.dat" || fail "the options were not written: Esc did not reach the game"
config_is '1 1 0 1 ' "leaving the options screen in full screen"
origin=+112+84
next_menu toggle-back "main menu after the options in full screen"
press_on "main menu" Escape    # quit
wait_for_end
no_errors toggle
echo "keyboard grab test passed"
