#!/usr/bin/env bash
# The real program started as players start it, under an Xvfb of its own:
#  - from an empty folder, by its path: it finds the game's data beside
#    itself (the build folder) and plays through the menus into level 1-1,
#    its window with its icon, no picture or level missing from the log;
#  - from the clone's root, by a relative path: the same, to its first frame;
#  - a copy of the program in an install's layout (<prefix>/lib/games/krel)
#    finds the data in <prefix>/share/games/krel;
#  - no data in any place: one line on the error output naming each place
#    looked at, status 1, no window;
#  - two copies on one data folder: the second ends with one line and status
#    1, touching nothing of the first's (log, options, slot index, the
#    folder's files), while the first plays on;
#  - a copy killed with SIGKILL blocks no later start;
#  - SIGHUP, SIGINT and SIGTERM end the game cleanly, as Esc does.
#   data_and_copies.sh <krel program> <build folder> <source root>
set -uo pipefail
program=$(readlink -f "$1")
build=$(readlink -f "$2")
source=$(readlink -f "$3")

hide_log_lines=1
. "$(dirname "$0")/../../game-script.sh"

[ -d "$build/Textures" ] && [ "$(dirname "$program")" = "$build" ] || fail "the program is not in the build folder"
[ -e "$source/Textures" ] && fail "the clone's root holds game data itself"

start_own_display -noreset || fail "no display of our own"
game_drivers

empty="$work/empty"
mkdir -p "$empty"

wait_for_start() {
    wait_for_log "Initialized." && return 0
    game_is_running || fail "the program ended at start-up"
    fail "the program did not start"
}
no_missing_data() {
    grep -Eq 'ERROR!|Failed|Unsupported color depth' "$log" && fail "$1: the game missed some of its data"
    return 0
}
# A link to the program (the same file: /proc/self/exe names the link), or
# a copy on another file system.
place_program() {
    mkdir -p "$(dirname "$1")"
    ln "$program" "$1" 2>/dev/null || cp "$program" "$1" || fail "cannot place the program at $1"
}

# ---- From an empty folder: into the menus and level 1-1 -------------------------

data_home empty
(cd "$empty" && exec "$program" >"$work/empty.out" 2>"$work/empty.err") &
game_pid=$!
wait_for_start
grep -q "Game data found in $build (the program's folder)" "$log" || fail "the data was not found beside the program"
wait_for_window
# The window's icon, read from the data folder like every picture.
xprop -id "$window" WM_HINTS | grep -q "bitmap id # to use for icon" || fail "the window has no icon"
title_to_level_one
colours=$(identify -format '%k' "$work/menu.png" 2>/dev/null || echo 0)
[ "$colours" -gt 16 ] || fail "the menu looks blank ($colours colours)"
colours=$(convert "$work/level.png" -crop 800x480+0+120 +repage -format '%k' info: 2>/dev/null || echo 0)
[ "$colours" -gt 16 ] || fail "the level's view looks empty ($colours colours)"
grep -q "Failed to load level" "$log" && fail "level 1-1 did not load"
no_missing_data "from an empty folder"
[ "$(readlink "/proc/$game_pid/cwd")" = "$empty" ] || fail "the program left the folder it was started in"
press Escape                          # -> main menu
press_on "main menu" Escape           # quit
wait_for_end
[ -s "$work/empty.err" ] && fail "a start from an empty folder said something on stderr"
[ -z "$(ls -A "$empty")" ] || fail "the program wrote into the folder it was started in"

# ---- From the clone's root, by a relative path ----------------------------------

data_home clone
relative=$(realpath --relative-to="$source" "$program")
(cd "$source" && KREL_BENCH_FIRST_FRAME=1 timeout "$wait_limit" "./$relative" >"$work/clone.out" 2>"$work/clone.err")
status=$?
[ "$status" -eq 0 ] || fail "started as ./$relative from the clone's root: status $status"
grep -Eq '^krel-first-frame [0-9]+$' "$work/clone.out" || fail "no first frame from the clone's root"
grep -q "Game data found in $build (the program's folder)" "$log" || fail "the data was not found from the clone's root"
no_missing_data "from the clone's root"

# ---- In an install's layout ----------------------------------------------------------

prefix="$work/prefix"
place_program "$prefix/lib/games/krel/krel"
data_home install-none
(cd "$empty" && "$prefix/lib/games/krel/krel" >"$work/install-none.out" 2>"$work/install-none.err")
status=$?
[ "$status" -eq 1 ] || fail "without data, the installed program ended with status $status"
[ "$(wc -l <"$work/install-none.err")" = 1 ] || fail "without data: not one line on stderr"
grep -qx "krel: cannot find the game's data (Textures/, Audio/, Levels/ and Textures/menu_background.pcx) in $empty (the current folder), $prefix/lib/games/krel (the program's folder) or $prefix/share/games/krel (the install's data folder): start the game with its launcher, or build or install it again (details in $log)" \
    "$work/install-none.err" || fail "without data, stderr says '$(cat -v "$work/install-none.err")'"
[ -s "$work/install-none.out" ] && fail "without data: output on stdout"
grep -q "No game data in $prefix/share/games/krel (the install's data folder), missing Textures/, Audio/, Levels/" "$log" ||
    fail "the log does not say what the install's data folder lacks"
grep -q "Initialized\|Reading options" "$log" && fail "without data the game went on starting"

mkdir -p "$prefix/share/games/krel"
for folder in Textures Audio Levels; do ln -s "$build/$folder" "$prefix/share/games/krel/$folder"; done
data_home install
(cd "$empty" && KREL_BENCH_FIRST_FRAME=1 timeout "$wait_limit" "$prefix/lib/games/krel/krel" >"$work/install.out" 2>"$work/install.err")
status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
grep -Eq '^krel-first-frame [0-9]+$' "$work/install.out" || fail "no first frame from the installed program"
grep -q "Game data found in $prefix/share/games/krel (the install's data folder)" "$log" ||
    fail "the installed program did not find the install's data folder"
no_missing_data "installed"

# ---- No data anywhere, outside an install --------------------------------------

place_program "$work/bare/krel"
data_home bare
(cd "$empty" && "$work/bare/krel" >"$work/bare.out" 2>"$work/bare.err")
status=$?
[ "$status" -eq 1 ] || fail "without data, the program ended with status $status"
[ "$(wc -l <"$work/bare.err")" = 1 ] || fail "without data: not one line on stderr"
grep -qx "krel: cannot find the game's data (.*) in $empty (the current folder) or $work/bare (the program's folder): .* (details in $log)" \
    "$work/bare.err" || fail "without data, stderr says '$(cat -v "$work/bare.err")'"
xdotool search --name "Krel Morvish" >/dev/null 2>&1 && fail "a window is open"

# ---- Two copies on one data folder ------------------------------------------------

data_home two
printf 'fromA @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n' >"$data/save_index.txt"
(cd "$build" && exec "$program" >"$work/first.out" 2>"$work/first.err") &
game_pid=$!
wait_for_start
wait_for_window
import -window root "$work/title.png" || fail "no screenshot of the title"
cp "$log" "$work/first-log.txt"
# Every file but the log (which the first copy may add to), with size, time
# and mode.
listing() { (cd "$data" && find . ! -name kmlog.txt -printf '%p %s %T@ %m\n' | sort); }
listing >"$work/listing-before.txt"
cp "$data/save_index.txt" "$data/config.dat" "$work/"

(cd "$build" && timeout "$wait_limit" "$program" >"$work/second.out" 2>"$work/second.err")
status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with status $status"
[ "$(wc -l <"$work/second.err")" = 1 ] || fail "the second copy: not one line on stderr"
grep -qx "krel: the game is already running with the data folder $data: one copy at a time can use it" "$work/second.err" ||
    fail "the second copy says '$(cat -v "$work/second.err")'"
[ -s "$work/second.out" ] && fail "the second copy wrote on stdout"
listing >"$work/listing-after.txt"
cmp -s "$work/listing-before.txt" "$work/listing-after.txt" ||
    fail "the second copy changed the data folder: $(diff "$work/listing-before.txt" "$work/listing-after.txt")"
cmp -s "$work/save_index.txt" "$data/save_index.txt" || fail "the second copy changed the slot index"
cmp -s "$work/config.dat" "$data/config.dat" || fail "the second copy changed the options"
cmp -s -n "$(stat -c %s "$work/first-log.txt")" "$work/first-log.txt" "$log" || fail "the first copy's log was rewritten"
[ "$(grep -c "Nightvane! version" "$log")" = 1 ] || fail "the second copy wrote into the log"

# The first plays on: the keys take it from the title to the menu, and it
# ends as usual, keeping its slot names.
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended"
press_on title Return                 # -> main menu
wait_for_screen "main menu" || fail "the first copy does not go on after the second (it shows '$(shown_screen)')"
shot_until "$work/menu-first.png" true || fail "no screenshot of the first copy's menu"
same_picture "$work/title.png" "$work/menu-first.png" && fail "the first copy's menu looks like its title"
press Escape                          # quit
wait_for_end
grep -q "^fromA @@@" "$data/save_index.txt" || fail "the slot index lost its name: $(cat "$data/save_index.txt")"
[ "$(grep -c "Nightvane! version" "$log")" = 1 ] || fail "the log holds two starts"
grep -q "Stopping" "$log" && fail "the first copy's log holds a stop"

# ---- A copy killed with SIGKILL ------------------------------------------------------

(cd "$build" && exec "$program" >"$work/killed.out" 2>"$work/killed.err") &
game_pid=$!
wait_for_start
kill -KILL "$game_pid"
# (without the shell's note of the kill)
{ wait "$game_pid"; } 2>/dev/null
game_pid=""
[ -f "$data/krel.lock" ] || fail "no lock file in the data folder"
(cd "$build" && exec "$program" >"$work/after.out" 2>"$work/after.err") &
game_pid=$!
wait_for_start
wait_for_window
press_on title Return                 # -> main menu
press_on "main menu" Escape           # quit
wait_for_end
[ -s "$work/after.err" ] && fail "the start after a killed copy said something on stderr"

# ---- Ended by a signal ------------------------------------------------------------------

# The terminal closed (SIGHUP), Ctrl-C (SIGINT) and SIGTERM end the game as
# Esc in the main menu does: status 0, a log line naming the signal, the
# scores written as at every end and the slot index, which no save changed,
# left byte for byte. (env gives the program the signals' default handling,
# which a background job's SIGINT lacks.)
for signal in HUP INT TERM; do
    data_home "sig$signal"
    printf 'mine @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n' >"$data/save_index.txt"
    cp "$data/save_index.txt" "$work/index.before"
    (cd "$build" && exec env --default-signal=HUP,INT,TERM "$program" >"$work/sig$signal.out" 2>"$work/sig$signal.err") &
    game_pid=$!
    wait_for_start
    kill -"$signal" "$game_pid"
    wait_for_exit "on SIG$signal"
    [ "$status" -eq 0 ] || fail "SIG$signal: the program ended with status $status"
    grep -q "Ending on a signal: SIG$signal" "$log" || fail "SIG$signal: no log line names the signal"
    grep -q "Writing high scores to" "$log" || fail "SIG$signal: the scores were not written at the end"
    [ -s "$data/scores.dat" ] || fail "SIG$signal: no scores.dat"
    cmp -s "$work/index.before" "$data/save_index.txt" || fail "SIG$signal: the slot index changed"
    [ -s "$work/sig$signal.err" ] && fail "SIG$signal: the program said something on stderr"
done
echo "data and copies test passed"
