# Sourced first by the scripts that run the real program (the whole-program
# game tests and the install tests): a scratch folder $work (its real path),
# the ids of the game and of the script's Xvfb (game_pid, xvfb_pid), which
# are ended at exit, the log's path (log, empty until the script sets it) and
# a fail function, the program's drivers for the tests (game_drivers), and
# the keys and waits that drive the game's window (press, wait_for_window,
# wait_for_log, wait_for_exit, wait_for_end). The checks of the display
# (own-display.sh) come with it.
#
# Set before sourcing, when the default does not fit:
#   keep_variable   the environment variable that, set, keeps $work at exit
#                   (KREL_KEEP_E2E);
#   outputs         the program's output files in $work that fail shows the
#                   ends of ("*.err"), and output_lines how many lines (30);
#   hide_log_lines  set: the log's own lines ("file.cpp : ...") are left out
#                   of those outputs.
# Helpers: data_home (a data home of its own with options for a window),
# wait_for_log, write_small_level (a level 1-1 of the test's own);
# title_to_level_one (own-display.sh) drives the menus into that level.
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
# press <key>...: each key to the focused window, 0.4 s apart.
press() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
}
# Waits for the game's window ($window: its id), and focuses it with the
# pointer in a corner.
wait_for_window() {
    window=$(xdotool search --sync --limit 1 --name "Krel Morvish" 2>/dev/null | head -n1)
    [ -n "$window" ] || fail "no window"
    xdotool mousemove 5 5
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 1
}
# wait_for_log <text>: waits up to 120 s for a line with the text in $log;
# false when it does not come or the game ends first.
wait_for_log() {
    for _ in $(seq 1200); do
        grep -q -- "$1" "$log" 2>/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# wait_for_exit [<when>]: waits up to 60 s for the game to end; $status is
# its exit status.
wait_for_exit() {
    for _ in $(seq 600); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the program did not end${1:+ $1}"
    wait "$game_pid"
    status=$?
    game_pid=""
}
# The game ends on Esc in the main menu, with status 0.
wait_for_end() {
    wait_for_exit "on Esc in the main menu"
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
# wait_for_log <text>: waits up to 120 s for the text in the log ($log);
# false when it does not come or the game ($game_pid) ended.
wait_for_log() {
    for _ in $(seq 1200); do
        grep -q -- "$1" "$log" 2>/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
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

. "$(dirname "${BASH_SOURCE[0]}")/own-display.sh"
