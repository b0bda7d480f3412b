# Sourced first by the scripts that run the real program (the whole-program
# game tests and the install tests): a scratch folder $work (its real path),
# the ids of the game and of the script's Xvfb (game_pid, xvfb_pid), which
# are ended at exit, the log's path (log, empty until the script sets it) and
# a fail function, the program's drivers for the tests (game_drivers), and
# the keys and waits that drive the game's window. The checks of the display
# (own-display.sh) come with it.
#
# Keys: a key goes to whatever screen shows when the program reads it, and a
# screen that is not there yet does not get it (the screen before may take
# it for something else, or drop it: a Return meant for the main menu
# starts the level of a chapter page still showing, the handheld computer
# ignores keys while it slides away). The program logs a "Screen: <name>" line at
# each frame that shows another screen, so a script presses a key once the
# screen that takes it shows:
#   press_on <screen> <key>...   waits for the screen, then presses the keys
#                                (the way to press a key; "main menu",
#                                "chapter page 1", "level", "handheld
#                                computer", ... as shown_screen names them)
#   wait_for_screen <screen>     the wait alone (false when it does not come)
#   shown_screen                 the name of the screen shown now
#   press <key>...               the keys now, 0.4 s apart, to a screen
#                                known to show
#   wait_for_log <text>          a line of the log (a save, a load, options
#                                written), false when it does not come
#   shot_until <file> <test>     screenshots until the test holds, for what
#                                only a picture shows (own-display.sh)
# wait_for_window finds the game's window and focuses it; wait_for_exit and
# wait_for_end wait for the program's end. Every wait gives up after
# $wait_limit seconds (240): it catches a hang; a busy machine is slow but
# never that slow. Nothing waits on a fixed sleep.
#
# Set before sourcing, when the default does not fit:
#   keep_variable   the environment variable that, set, keeps $work at exit
#                   (KREL_KEEP_E2E);
#   outputs         the program's output files in $work that fail shows the
#                   ends of ("*.err"), and output_lines how many lines (30);
#   hide_log_lines  set: the log's own lines ("file.cpp : ...") are left out
#                   of those outputs;
#   wait_limit      the limit of every wait, in seconds (240).
# Helpers: data_home (a data home of its own with options for a window),
# write_small_level (a level 1-1 of the test's own), title_to_level_one
# (the menus into that level).
# Define after sourcing, when needed:
#   cleanup_more    more to end at exit (another process, a mount); runs
#                   after the game and the display are ended, before $work
#                   is removed.
# A script whose failures show other things defines its own fail after
# sourcing.

work=$(readlink -f "$(mktemp -d)")
xvfb_pid=""
game_pid=""
log=""
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; fi
    if declare -F cleanup_more >/dev/null; then cleanup_more; fi
    if [ -z "${!keep_variable:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
keep_variable=${keep_variable:-KREL_KEEP_E2E}
trap cleanup EXIT
# fail <what>: says what failed, shows the log and the ends of the program's
# outputs, and ends the script with status 1.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$log" ] && [ -f "$log" ]; then
        echo "--- $log" >&2
        cat "$log" >&2
    fi
    for output in "$work"/${outputs:-*.err}; do
        [ -s "$output" ] || continue
        if [ -n "${hide_log_lines:-}" ]; then
            echo "--- $(basename "$output") (log lines left out)" >&2
            grep -v '^[A-Za-z/]*\.cpp : ' "$output" | tail -n "${output_lines:-30}" >&2
        else
            echo "--- $(basename "$output")" >&2
            tail -n "${output_lines:-30}" "$output" >&2
        fi
    done
    exit 1
}

# The program's drivers as the scripts that play it want them: SDL's X11
# video (never its text-terminal fallbacks) and no sound device; and no leak
# check at exit: the GL driver's leftovers cannot be told from ours (see
# end_to_end.sh), the program's own objects are checked by test_game_app.
game_drivers() {
    export SDL_VIDEODRIVER=x11
    export SDL_AUDIODRIVER=dummy
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
# The limit of every wait, in seconds: many times the slowest step seen on a
# machine kept busy by other programs (a new game with its six pages, a
# level's start), so that it only ever catches a hang.
wait_limit=${wait_limit:-240}
# within <seconds> <command>...: runs the command every 0.1 s until it
# succeeds (status 0); 1 when the seconds pass first.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
game_is_running() { [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; }
game_has_ended() { ! game_is_running; }

# press <key>...: each key to the focused window now, 0.4 s apart, as the
# scripts pressed keys before they waited for screens; a script that waits
# for the screen first (press_on) needs not the 0.4 s. A key pressed before
# the screen that takes it shows goes to the screen before, which may
# ignore it: press only to a screen known to show (wait_for_screen).
press() { send_keys 0.4 "$@"; }
# send_keys <pause> <key>...: each xdotool returns once the display has
# taken its key, and the pause keeps two presses of one key apart on the
# display's clock: SDL takes a release and a press of the same key within
# 2 ms for the key held down (auto-repeat) and drops both.
send_keys() {
    local pause=$1 key
    shift
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep "$pause"
    done
}
# wait_for_screen <name>: waits until the program shows that screen (a
# frame of it was drawn, so it takes keys); false when it does not within
# the limit or the game ends first.
wait_for_screen() {
    within "$wait_limit" screen_or_end "$1" && screen_is "$1"
}
screen_or_end() { screen_is "$1" || ! game_is_running; }
# press_on <screen> <key>...: the keys once that screen shows: the one safe
# way to press a key that a screen must take. The keys of one call go to
# that screen, in the order given (Down Down Return on a menu); a key that
# opens another screen comes last, and the next call names that screen.
# Returns at once when the screen shows already; fails the script when it
# does not show.
press_on() {
    local screen=$1
    shift
    wait_for_screen "$screen" || fail "the $screen screen did not show (the program shows '$(shown_screen)')"
    send_keys 0.1 "$@"
}
# Waits for the game's window ($window: its id), and focuses it with the
# pointer in a corner (the window lies at the top left). Keys go to the
# focused window; the pointer kept there away from the buttons leaves the
# hover to the keys.
wait_for_window() {
    window=""
    within "$wait_limit" find_window && [ -n "$window" ] || fail "no window"
    xdotool mousemove 5 5
    timeout "$wait_limit" xdotool windowfocus --sync "$window" 2>/dev/null || fail "the window did not take the focus"
}
find_window() {
    window=$(xdotool search --onlyvisible --limit 1 --name "Krel Morvish" 2>/dev/null | head -n1)
    [ -n "$window" ] || ! game_is_running
}
# wait_for_log <text>: waits for a line with the text in $log; false when it
# does not come within the limit or the game ends first.
wait_for_log() {
    within "$wait_limit" log_or_end "$1" && grep -q -- "$1" "$log" 2>/dev/null
}
log_or_end() { grep -q -- "$1" "$log" 2>/dev/null || ! game_is_running; }
# wait_for_exit [<when>]: waits for the game to end; $status is its exit
# status. Fails the script when it does not end within the limit.
wait_for_exit() {
    within "$wait_limit" game_has_ended
    game_is_running && fail "the program did not end${1:+ $1}"
    wait "$game_pid"
    status=$?
    game_pid=""
}
# The game ends on Esc in the main menu, with status 0.
wait_for_end() {
    wait_for_exit "on Esc in the main menu"
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
# From the title into level 1-1 by the keys: the main menu with the start
# button lit (shot into $work/menu.png), a new game, chapter page 1 (shot
# into $work/page.png), level 1-1 started from it; $work/level.png is a
# shot of the level once its score box stands still.
title_to_level_one() {
    press_on title Return                 # -> main menu
    press_on "main menu" Down             # hover: start game
    shot_until "$work/menu.png" true || fail "no screenshot of the menu"
    press Return                          # start game -> chapter page 1
    wait_for_screen "chapter page 1" || fail "no chapter page (the program shows '$(shown_screen)')"
    shot_until "$work/page.png" true || fail "no screenshot of the chapter page"
    press Right Return                    # hover 1-1, start it
    wait_for_screen level || fail "no level after the chapter page (the program shows '$(shown_screen)')"
    shot_until "$work/level.png" corner_stands_still || fail "the level's score box does not stand still"
}
# The score box's corner is the same in a shot a moment later: the box
# shows the level's counters.
corner_stands_still() {
    corner "$1" "$work/still-corner.png"
    sleep 0.5
    import -window root "$work/still.png" 2>/dev/null && corner_is "$work/still-corner.png" "$work/still.png"
}
# data_home <name>: XDG_DATA_HOME of its own below $work, with its data
# folder ($data, made) and log ($log), and options for a window.
data_home() {
    export XDG_DATA_HOME="$work/$1-home"
    data="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
    log="$data/kmlog.txt"
    mkdir -p "$data"
    printf '0 1 1 1 \n' >"$data/config.dat"
}
# write_small_level <file> [<level lines> [<map lines>]]: a level 1-1 of one
# map, a floor and a coin; the level's lines go before its initial map, the
# map's after the coin.
write_small_level() {
    {
        printf '%s\n' "<LEVEL>" "<PLAYER_X> 200 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>" \
            "<CAMERA_X> 400 </CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>" "<ERASE_COLOR> 0.1 0.12 0.3 1 </ERASE_COLOR>" \
            "<OBJECTIVE> level1-2objective.pcx </OBJECTIVE>"
        [ -z "${2:-}" ] || printf '%s\n' "$2"
        printf '%s\n' "<INITIAL_MAP> 1 </INITIAL_MAP>" "<MAP>" \
            "<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> <GRAVITY> 1800 </GRAVITY>" \
            "<FLOOR> <BARRIER> <EDGES> 0 1600 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>" \
            "<ITEM> 0 400 60 </ITEM>"
        [ -z "${3:-}" ] || printf '%s\n' "$3"
        printf '%s\n' "</MAP>" "</LEVEL>"
    } >"$1"
}

. "$(dirname "${BASH_SOURCE[0]}")/shown-screen.sh"
. "$(dirname "${BASH_SOURCE[0]}")/own-display.sh"
