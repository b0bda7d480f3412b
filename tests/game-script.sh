# Sourced first by the scripts that run the real program (the whole-program
# game tests and the install tests): a scratch folder $work (its real path),
# the ids of the game and of the script's Xvfb (game_pid, xvfb_pid), which
# are ended at exit, the log's path (log, empty until the script sets it) and
# a fail function. The checks of the display (own-display.sh) come with it.
#
# Set before sourcing, when the default does not fit:
#   keep_variable   the environment variable that, set, keeps $work at exit
#                   (KREL_KEEP_E2E);
#   outputs         the program's output files in $work that fail shows the
#                   ends of ("*.err"), and output_lines how many lines (30);
#   hide_log_lines  set: the log's own lines ("file.cpp : ...") are left out
#                   of those outputs.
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

. "$(dirname "${BASH_SOURCE[0]}")/own-display.sh"
