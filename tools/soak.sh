#!/usr/bin/env bash
# Plays the whole game for a while in the checked build (sanitizers and the
# leak checker on) under an Xvfb of its own, driven by key events, and
# reports what a long run shows: sanitizer reports, memory from cycle to
# cycle, saved games that failed to load.
#   tools/soak.sh [MINUTES]          (default 30; whole cycles, at least one)
#   KREL_SOAK_KEEP=1 tools/soak.sh   keeps the work folder (log, samples)
#                                    and names it at the end
# One cycle, repeated until the time is up: a new game; level 1-1 played by
# its route's keys; F5 and a save into the cycle's slot (1 to 5 in turn)
# under a typed name; play on, Esc; the slot loaded again from the load
# screen; options: full screen switched on and off, music off and on; the
# five slide sets of the instructions, paged through; the high scores;
# back to the game, running and jumping until lives are lost in the water
# and the game is over (the name typed in when the score makes the table).
# Play in real time drifts from the route's frames (the checked build draws
# fewer frames than the route counts), so the route is where play starts,
# not a replay; deaths and games over are counted as they come. The process's memory is sampled every
# few seconds; at the start of each cycle (the main menu, the game of the
# cycle before gone) it is written down as that cycle's mark.
# The status is 0 when the program ran to the end, quit cleanly, no
# sanitizer reported anything, every save loaded and no file of the game's
# data was named as damaged.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
build="$here/build/test"
program="$build/krel"

# Run by CTest the build is there already.
if [ -z "${KREL_SOAK_BUILT:-}" ]; then
    "$here/tools/setup.sh" test >/dev/null || { echo "build failed" >&2; exit 1; }
fi

work=$(mktemp -d /tmp/krel-soak-XXXXXX)
xvfb_pid=""
game_pid=""
sampler_pid=""
cleanup() {
    if [ -n "$sampler_pid" ]; then kill "$sampler_pid" 2>/dev/null; fi
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; fi
    if [ -z "${KREL_SOAK_KEEP:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT
note() { echo "[$(date +%H:%M:%S)] $*"; }

# ---- display, environment ------------------------------------------------------
. "$here/tests/own-display.sh"
. "$here/tests/shown-screen.sh"
start_own_display || exit 1

export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
root=$here
. "$here/tests/sanitizers.sh"
# A small quarantine, so that freed blocks are reused soon and the memory of
# one cycle can be compared with the next; reports in a file of their own.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16:log_path=$work/sanitizer"
export UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$work/sanitizer"
# Closing the display unloads the OpenGL driver before the leak checker runs
# at exit; kept loaded, its blocks are its own and reachable, not blocks of
# an unknown module.
keep_loaded="$build/tests/lsan/libkrel_keep_loaded.so"
export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
export XDG_DATA_HOME="$work/home"
data="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
mkdir -p "$data"
printf '0 1 1 1 \n' >"$data/config.dat"
# A score table of small scores (9 down to 0), so that any game over with
# points reaches the ten rows and its name is typed in. The file's layout is
# the one the game writes (see Code/Game/HighScoreFile.h).
python3 - "$data/scores.dat" <<'PY'
import random, sys
out = bytearray(random.randrange(255) for _ in range(4762))
for row in range(10):
    name = b"NIGHT SHIFT %d" % (row + 1)
    digits = b"%d" % (9 - row)
    out.append(len(name) + 0x41)
    out += bytes((c + 0x21 + 2 * j) & 0xFF for j, c in enumerate(name))
    out += bytes(random.randrange(255) for _ in range(4388))
    out.append(len(digits) + 0x36)
    out += bytes((d + 0x4E + k) & 0xFF for k, d in enumerate(digits))
    out += bytes(random.randrange(255) for _ in range(8302))
out += bytes(random.randrange(255) for _ in range(5771))
open(sys.argv[1], "wb").write(out)
PY
log="$data/kmlog.txt"

# ---- keys -------------------------------------------------------------------------
alive() { kill -0 "$game_pid" 2>/dev/null; }
press() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.25
    done
}
down() { xdotool keydown "$1"; }
up() { xdotool keyup "$1"; }
# Moving the pointer over nothing takes every button's hover away, so the
# first arrow key on a menu screen starts from its first control.
pointer=5
unhover() {
    pointer=$((11 - pointer))
    xdotool mousemove "$pointer" "$pointer"
    sleep 0.2
}
# Keys go to the screen that shows when the program reads them, so a key
# that a screen must take is pressed once that screen shows (its "Screen:"
# line in the log), never after a fixed sleep alone.
# wait_screen <name> [<seconds>]: waits (up to 240 s: a hang, not a busy
# machine) for the program to show that screen; false when it does not.
wait_screen() {
    local limit=${2:-240}
    for _ in $(seq $((limit * 10))); do
        screen_is "$1" && return 0
        alive || return 1
        sleep 0.1
    done
    return 1
}
# on_screen <name>: wait_screen with a note when the screen does not come.
on_screen() {
    wait_screen "$1" && return 0
    note "the $1 screen does not show (the program shows '$(shown_screen)')"
    return 1
}
# Lines of the log so far, to wait for new ones.
lines_now() { wc -l <"$log" 2>/dev/null || echo 0; }
# Waits (up to $3 seconds, default 240) for a log line after line $1 holding $2.
wait_log() {
    local from=$1 text=$2 limit=${3:-240}
    for _ in $(seq $((limit * 10))); do
        tail -n +"$((from + 1))" "$log" 2>/dev/null | grep -q -- "$text" && return 0
        alive || return 1
        sleep 0.1
    done
    return 1
}
# The keys of a route (data/levels/routes) as "milliseconds down|up key",
# paced by its frame step; only the first $2 frames.
route_keys() {
    awk -v last="$2" '
        function key(name) {
            if (name == "left") return "Left"; if (name == "right") return "Right";
            if (name == "up") return "Up"; if (name == "down") return "Down";
            if (name == "jump") return "Control_L"; if (name == "fire") return "space";
            if (name == "alt") return "Alt_L"; if (name == "cancel") return "Tab";
            return ""
        }
        BEGIN { step = 30; previous = 0 }
        /^[ \t]*#/ || NF == 0 { next }
        $1 == "step" { step = $2; next }
        $1 ~ /^\+?[0-9]+$/ {
            frame = ($1 ~ /^\+/) ? previous + substr($1, 2) : $1
            previous = frame
            if (frame > last) next
            k = key($3)
            if (k == "") next
            if ($2 == "press") print frame * step, "down", k
            else if ($2 == "release") print frame * step, "up", k
            else if ($2 == "tap") { print frame * step, "down", k; print (frame + 1) * step, "up", k }
            else if ($2 == "hold") { print frame * step, "down", k; print (frame + $4) * step, "up", k }
        }' "$1" | sort -n -s -k1,1
}
# Plays route keys in real time; every key still held at the end is let go.
play_route() {
    local start now at action name
    start=$(date +%s%N)
    while read -r at action name; do
        now=$((($(date +%s%N) - start) / 1000000))
        if [ "$at" -gt "$now" ]; then
            sleep "$(awk -v ms=$((at - now)) 'BEGIN { printf "%.3f", ms / 1000 }')"
        fi
        if [ "$action" = down ]; then down "$name"; else up "$name"; fi
    done
    for name in Left Right Up Down Control_L; do up "$name"; done
}

# ---- memory -------------------------------------------------------------------------
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null || echo 0; }
sample_memory() {
    local start
    start=$(date +%s)
    while kill -0 "$game_pid" 2>/dev/null; do
        echo "$(($(date +%s) - start)) $(rss)" >>"$work/memory.tsv"
        sleep 5
    done
}

# ---- the program ------------------------------------------------------------------
start_program() {
    cd "$build" || exit 1
    for attempt in 1 2 3 4 5; do
        LD_PRELOAD="$keep_loaded" "$program" >"$work/stdout.txt" 2>"$work/stderr.txt" &
        game_pid=$!
        wait_log 0 "Initialized." 120 && break
        alive && { echo "the program did not start" >&2; exit 1; }
        wait "$game_pid"
        game_pid=""
        sleep "$attempt"
    done
    [ -n "$game_pid" ] || { echo "the program did not start" >&2; exit 1; }
    window=$(xdotool search --sync --limit 1 --name "Krel Morvish" 2>/dev/null | head -n1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    on_screen title || exit 1
    press Return # title -> main menu
    on_screen "main menu" || exit 1
}

# Main menu buttons in order; save and return to game are passed over while
# no game is in progress.
menu() {
    local target=$1 in_progress=$2 count=0 name
    for name in start load save options return instructions scores; do
        if [ "$in_progress" = no ] && { [ "$name" = save ] || [ "$name" = return ]; }; then continue; fi
        count=$((count + 1))
        [ "$name" = "$target" ] && break
    done
    unhover
    for _ in $(seq "$count"); do press Down; done
    press Return
}

# Esc until the main menu shows, never Esc on it (that ends the program):
# after each Esc the next waits until the screen has changed, so that no Esc
# waits in the queue when the menu comes. Esc on the name entry of the high
# scores ends the entry and leaves the screen as it is: the next Esc comes
# after a minute without a change (a busy machine takes seconds for a
# screen, never a minute).
to_main_menu() {
    local before
    for _ in 1 2 3 4 5 6; do
        screen_is "main menu" && return 0
        alive || return 1
        before=$(shown_screen)
        press Escape
        for _ in $(seq 600); do
            [ "$(shown_screen)" != "$before" ] && break
            alive || return 1
            sleep 0.1
        done
    done
    wait_screen "main menu" 60 && return 0
    note "the main menu does not show"
    return 1
}

saves=0
names=0
loads=0
failed_loads=0
game_overs=0
switches=0
slides=0
cycles=0
declare -a filled=(0 0 0 0 0 0)
route="$here/data/levels/routes/level1-1.route"
new_lines() { tail -n +"$(($1 + 1))" "$log" 2>/dev/null; }

cycle() {
    local slot=$1 mark count s
    # A new game: chapter page 1, level 1-1 from it.
    to_main_menu || return
    menu start no
    on_screen "chapter page 1" || return
    press Right Return
    on_screen level || return
    # The first stretch of the route, then F5 and a save under a typed name.
    route_keys "$route" 300 | play_route
    mark=$(lines_now)
    press F5
    on_screen save || return
    unhover
    for _ in $(seq $((slot + 1))); do press Down; done
    press Return
    xdotool type --delay 80 "soak $cycles slot $slot"
    press Return
    if wait_log "$mark" "Saved game to: $data/save$slot.dat"; then
        saves=$((saves + 1))
        filled[slot]=1
    else
        note "the save into slot $slot was not written"
    fi
    press Escape # back to the level
    on_screen level || return
    down Right
    sleep 2
    up Right
    to_main_menu || return
    # Load the slot again: the return button comes first, then the filled
    # slots in order.
    menu load yes
    on_screen load || return
    unhover
    count=1
    for s in 1 2 3 4 5; do
        [ "${filled[s]}" = 1 ] && count=$((count + 1))
        [ "$s" = "$slot" ] && break
    done
    for _ in $(seq "$count"); do press Down; done
    mark=$(lines_now)
    press Return
    if wait_log "$mark" "Loading game from: $data/save$slot.dat"; then
        loads=$((loads + 1))
        # A save that loads starts its level; one that does not stays on
        # the load screen with a line in the log.
        if ! on_screen level || new_lines "$mark" | grep -q "Saved game not loaded"; then
            failed_loads=$((failed_loads + 1))
            note "slot $slot did not load"
        fi
    else
        failed_loads=$((failed_loads + 1))
        note "no load of slot $slot"
    fi
    route_keys "$route" 200 | play_route
    to_main_menu || return
    # Options: full screen on and off, music off and on, then leave.
    menu options yes
    on_screen options || return
    mark=$(lines_now)
    for _ in 1 2; do
        unhover
        local before
        before=$(lines_now)
        press Down Return
        if wait_log "$before" "Display mode switched\|Display mode unchanged"; then
            switches=$((switches + 1))
        else
            note "no switch of the display mode"
        fi
    done
    for _ in 1 2; do
        unhover
        press Down Down Return
    done
    to_main_menu || return
    new_lines "$mark" | grep -q "Writing options to: $data/config.dat" || note "options not written"
    # The instructions' five slide sets, each paged through and closed.
    menu instructions yes
    for s in 1 2 3 4 5; do
        on_screen instructions || return
        unhover
        for _ in $(seq "$s"); do press Down; done
        press Return
        on_screen slides || return
        press Right Right Right Left
        press Escape
        slides=$((slides + 1))
    done
    to_main_menu || return
    menu scores yes
    on_screen "high scores" || return
    to_main_menu || return
    # Back to the game: running right and jumping all the time, the hero
    # gets over the steps and now and then lands in the water between the
    # quays; lives are lost until the game is over (or the time is up).
    menu return yes
    on_screen level || return
    mark=$(lines_now)
    local until=$(($(date +%s) + 75))
    while [ "$(date +%s)" -lt "$until" ] && alive; do
        new_lines "$mark" | grep -q "Game over\|Level completed" && break
        # Pressed afresh each time: a new life starts with no key held.
        up Right
        down Right
        for _ in 1 2 3; do
            down Control_L
            sleep 0.2
            up Control_L
            sleep 0.15
        done
    done
    up Right
    if new_lines "$mark" | grep -q "Game over"; then
        game_overs=$((game_overs + 1))
        on_screen "high scores" || return
        mark=$(lines_now)
        xdotool type --delay 80 "SOAK $cycles"
        press Return
        if wait_log "$mark" "Writing high scores to: $data/scores.dat" 60; then
            names=$((names + 1))
        else
            note "no name entered after the game over"
        fi
    fi
    to_main_menu
}

start_program
note "soak for $minutes minutes, work folder $work"
sample_memory &
sampler_pid=$!
end=$(($(date +%s) + minutes * 60))
: >"$work/cycles.tsv"
while alive; do
    cycles=$((cycles + 1))
    slot=$(((cycles - 1) % 5 + 1))
    start_rss=$(rss)
    note "cycle $cycles (slot $slot): $start_rss kB"
    cycle "$slot"
    alive || break
    echo "$cycles $start_rss $(rss)" >>"$work/cycles.tsv"
    [ "$(date +%s)" -ge "$end" ] && break
done

# ---- the end: quit from the main menu, collect the figures ---------------------
status=0
if alive && to_main_menu; then
    press Escape
    for _ in $(seq 600); do alive || break; sleep 0.1; done
fi
if alive; then
    echo "FAIL: the program did not end on Esc in the main menu" >&2
    kill "$game_pid"
    status=1
fi
wait "$game_pid"
exit_status=$?
game_pid=""
kill "$sampler_pid" 2>/dev/null
sampler_pid=""

reports=$(cat "$work"/sanitizer.* 2>/dev/null | grep -c "ERROR: \(AddressSanitizer\|LeakSanitizer\)\|runtime error:")
echo
echo "== soak: $minutes minutes, $cycles cycles"
echo "program exit status: $exit_status"
echo "saves: $saves, loads: $loads, saves that failed to load: $failed_loads"
echo "lives lost: $(grep -c "Life lost" "$log"), games over: $(grep -c "Game over" "$log"), display switches: $switches, slide sets: $slides"
echo "levels completed: $(grep -c "Level completed" "$log"), names entered in the high scores: $names"
echo "sanitizer reports: $reports"
echo "memory (VmRSS, kB) at the start and end of each cycle:"
awk '{ printf "  cycle %3d: %8d -> %8d  (%+d)\n", $1, $2, $3, $3 - $2 }' "$work/cycles.tsv"
if [ "$(wc -l <"$work/cycles.tsv")" -ge 3 ]; then
    awk 'NR == 2 { first = $2 } { last = $2 } END { printf "growth from the start of cycle 2 to the start of the last: %+d kB over %d cycles\n", last - first, NR - 2 }' "$work/cycles.tsv"
fi
samples=$(wc -l <"$work/memory.tsv" 2>/dev/null || echo 0)
echo "memory samples: $samples, highest $(sort -k2 -n "$work/memory.tsv" | tail -n1 | awk '{ print $2 }') kB"
if [ "$reports" -gt 0 ]; then
    echo "--- sanitizer reports" >&2
    cat "$work"/sanitizer.* >&2
    status=1
fi
[ "$exit_status" -eq 0 ] || status=1
[ "$failed_loads" -eq 0 ] || status=1
[ "$saves" -gt 0 ] || status=1
grep -q "Received unknown exception" "$log" && status=1
grep -q "Damaged high-score file" "$log" && { echo "FAIL: the score file was read as damaged" >&2; status=1; }
# Every picture, sound and level the cycle uses is the game's own data, made
# whole by the data tool: none may be named as damaged.
if grep -q "Game data cannot be read" "$log"; then
    echo "FAIL: files of the game's own data were named as damaged:" >&2
    grep "Game data cannot be read" "$log" | sed 's/^.* : ERROR! /  /' >&2
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "--- the last log lines" >&2
    tail -n 40 "$log" >&2
fi
exit $status
