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
# Each key is pressed once the screen that takes it shows (a log line, or a
# screenshot whose menu heading has changed and stands still).
# Of game-script.sh it uses game_drivers, start_own_display, press,
# wait_for_window, wait_for_log and wait_for_end; of own-display.sh
# shot_until and same_picture.
#   keyboard_grab.sh <krel program> <resource root (the build folder)> <hold_pointer program>
set -uo pipefail
program=$1
root=$2
hold_pointer=$3

. "$(dirname "$0")/../../game-script.sh"

game_drivers
cd "$root" || fail "no resource root $root"

holder_pid=""
cleanup_more() {
    if [ -n "$holder_pid" ]; then kill "$holder_pid" 2>/dev/null; fi
}
# Another program takes the keyboard and keeps it until let_go.
hold() {
    "$hold_pointer" --keyboard >"$work/holder.out" 2>"$work/holder.err" &
    holder_pid=$!
    for _ in $(seq 200); do
        grep -qx held "$work/holder.out" 2>/dev/null && return 0
        kill -0 "$holder_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "hold_pointer did not take the keyboard: $(cat "$work/holder.err")"
}
let_go() {
    kill "$holder_pid"
    wait "$holder_pid" 2>/dev/null
    holder_pid=""
}
# is_held --keyboard|--pointer: whether a program on the display holds that
# grab (the game in full screen does; in a window it must not).
is_held() {
    "$hold_pointer" "$1" --try
    case $? in
        0) return 1 ;;
        3) return 0 ;;
        *) fail "hold_pointer --try could not ask the display" ;;
    esac
}
# A data home of its own, config.dat as given.
data_home() {
    export XDG_DATA_HOME="$work/$1-home"
    data="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
    log="$data/kmlog.txt"
    mkdir -p "$data"
    printf '%s\n' "$2" >"$data/config.dat"
}
start_game() {
    "$program" >"$work/$1.out" 2>"$work/$1.err" &
    game_pid=$!
}
config_is() {
    [ "$(cat "$data/config.dat")" = "$1" ] || fail "$2: config.dat is '$(cat "$data/config.dat")', not '$1'"
}
no_errors() {
    grep -q "^krel: " "$work/$1.err" && fail "$1: the game said something on stderr: $(grep '^krel: ' "$work/$1.err")"
    grep -v "Failed to set video mode" "$log" | grep -q "ERROR!" && fail "$1: the game logged an error"
    return 0
}
corner_colours() {
    convert "$1" -crop 100x80+0+0 +repage -format '%k' info: 2>/dev/null || echo 0
}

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
hold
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
press Return                   # title -> main menu
next_menu held-menu "main menu"
press Escape                   # quit
wait_for_end
config_is '1 1 0 1 ' "after the exit"
no_errors held

# ---- The keyboard let go while the start waits for it ---------------------------------

data_home freed '1 1 0 1 '
hold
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
press Return                   # title -> main menu
next_menu freed-menu "main menu in full screen"
press Escape                   # quit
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
press Return                   # title -> main menu
next_menu toggle-menu "main menu"
press Down Down Down Return    # start game, resume, options -> options screen
next_menu toggle-options "options screen"
hold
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
for _ in $(seq 100); do
    is_held --keyboard && break
    sleep 0.1
done
is_held --keyboard || fail "the switch to full screen did not give full screen once the keyboard was free"
press Escape                   # leave: options written, main menu
wait_for_log "Writing options to: $data/config.dat" || fail "the options were not written: Esc did not reach the game"
config_is '1 1 0 1 ' "leaving the options screen in full screen"
origin=+112+84
next_menu toggle-back "main menu after the options in full screen"
press Escape                   # quit
wait_for_end
no_errors toggle
echo "keyboard grab test passed"
