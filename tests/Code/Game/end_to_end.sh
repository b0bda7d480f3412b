#!/usr/bin/env bash
# Plays the real program under its own Xvfb: title, main menu, options (music
# switched off), instructions, a slide set, back; then a new game, chapter
# page 1, level 1-1 started from it (a tiny level of this script, in a
# resource root of its own beside the build's pictures and sounds), the
# handheld computer opened and closed, Esc to the menu, return to game, Esc;
# the game saved in slot 1 under a typed name and loaded back from the load
# screen, Esc, and Esc on the main menu to quit. Then checks the exit status,
# the log, the rewritten "config.dat", the saved game and the slot index, and
# screenshots of the screens on the way.
#   end_to_end.sh <krel program> <resource root (the build folder)>
set -uo pipefail
program=$1
root=$2

. "$(dirname "$0")/../../game-script.sh"
fail() {
    echo "FAIL: $*" >&2
    if [ -f "$data/kmlog.txt" ]; then
        echo "--- kmlog.txt" >&2
        cat "$data/kmlog.txt" >&2
    fi
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
        wait "$game_pid"
        echo "--- the program ended with status $?" >&2
        game_pid=""
    fi
    if [ -f "$work/stdout.txt" ]; then
        echo "--- program stdout" >&2
        tail -n 20 "$work/stdout.txt" >&2
    fi
    if [ -f "$work/stderr.txt" ]; then
        echo "--- program stderr (log lines left out)" >&2
        grep -v '^[A-Za-z/]*\.cpp : ' "$work/stderr.txt" | tail -n 60 >&2
    fi
    exit 1
}

# A display of our own, so no other test's window takes the keyboard; one
# that does not reset when its last client leaves (xdotool, SDL's probe):
# while it resets it refuses connections, for long on a busy machine.
start_own_display -noreset || fail "no display of our own"
# Never SDL's text-terminal fallbacks: without X the program must fail.
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
# Closing the display unloads the GL driver before the leak checker runs at
# exit, and its blocks would show from an unknown module: the program runs
# with dlclose made to do nothing (tests/lsan/KeepLoaded.c), so the checker
# still names them, and any leak of the program's own fails the run.
keep_loaded="$root/tests/lsan/libkrel_keep_loaded.so"
[ -f "$keep_loaded" ] || { echo "FAIL: no $keep_loaded" >&2; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export XDG_DATA_HOME="$work/data-home"
data="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
log="$data/kmlog.txt"
mkdir -p "$data"
printf '0 1 1 1 \n' >"$data/config.dat"

# Start-up that fails (no display for SDL) ends the process with a failure.
(
    export XDG_DATA_HOME="$work/no-display-home"
    unset DISPLAY
    cd "$root" && "$program" >"$work/no-display.txt" 2>&1
)
no_display_status=$?
[ "$no_display_status" -ne 0 ] || fail "start-up without a display exited with status 0"
grep -q "ERROR! Failed to initialize SDL!" "$work/no-display-home/Hollerwick/zuvuvoduded/kmlog.txt" ||
    fail "no log line for the failed start-up"

# Keep the pointer away from every control: it would move the hover.
xdotool mousemove 5 5

# The resource root: the build's pictures and sounds, and a level of our own.
[ -d "$root/Textures" ] || fail "no pictures below $root"
mkdir -p "$work/root/Levels"
ln -s "$root/Textures" "$work/root/Textures"
ln -s "$root/Audio" "$work/root/Audio"
write_small_level "$work/root/Levels/level1-1.xml" "<MUSIC> chapter1.ogg 1 </MUSIC>" \
    "$(printf '%s\n' "<ITEM> 3 500 60 </ITEM>" "<ITEM> 4 600 60 2 </ITEM>" "<ITEM> 9 700 60 </ITEM>")"
cd "$work/root" || fail "no resource root $work/root"

# The middle of the view, where the handheld computer comes to rest (the
# score box's corner and the other checks are in own-display.sh).
middle() {
    convert "$1" -crop 200x200+300+200 +repage "$2" || fail "cannot cut $1"
}
middle_is() {
    middle "$2" "$work/middle.png"
    same_picture "$1" "$work/middle.png"
}
middle_is_not() { ! middle_is "$1" "$2"; }
not_blank() {
    local colours
    colours=$(identify -format '%k' "$1" 2>/dev/null || echo 0)
    [ "$colours" -gt 16 ] || fail "screenshot $1 looks blank ($colours colours)"
}

# Should the display still refuse a connection now and then, only that
# failure is retried, for as long as any wait lasts.
deadline=$((SECONDS + wait_limit))
for ((attempt = 1; ; attempt++)); do
    LD_PRELOAD="$keep_loaded" "$program" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    game_pid=$!
    wait_for_log "Initialized." && break
    kill -0 "$game_pid" 2>/dev/null && fail "the program did not start"
    grep -q "Couldn't open X11 display" "$data/kmlog.txt" || fail "the program did not start"
    wait "$game_pid"
    game_pid=""
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "--- xvfb.log" >&2
        cat "$work/xvfb.log" >&2
        xdpyinfo >/dev/null 2>&1 && echo "(xdpyinfo reaches the display)" >&2
        fail "the display refused every connection"
    fi
    echo "attempt $attempt: the display refused the connection; trying again" >&2
    sleep 1
done
wait_for_window
wait_for_screen title || fail "the title did not show"
import -window root "$work/title.png" || fail "no screenshot of the title"
not_blank "$work/title.png"

press_on title Return                 # -> main menu
press_on "main menu" Down             # hover: start game
import -window root "$work/menu.png" || fail "no screenshot of the menu"
not_blank "$work/menu.png"
cmp -s "$work/title.png" "$work/menu.png" && fail "the menu looks like the title"

press Down Down Return                # resume, (save skipped) options -> options screen
press_on options Down Down Return     # full screen, music: music off
press Escape                          # leave: options written, main menu
wait_for_log "Writing options to: " || fail "options not written"
press_on "main menu" Down Return      # (return to game skipped) instructions
press_on instructions Down Return     # your mission -> slide set 0
press_on slides Right Escape          # page 2, close -> instructions
press_on instructions Escape          # -> main menu

press_on "main menu" Up Up Up Return  # (instructions) options, (save skipped) load, start game
wait_for_screen "chapter page 1" || fail "no chapter page (the program shows '$(shown_screen)')"
shot_until "$work/page.png" true || fail "no screenshot of the chapter page"
not_blank "$work/page.png"
corner "$work/page.png" "$work/page-corner.png"
press Right Return                    # hover 1-1, start it
wait_for_screen level || fail "no level after the chapter page (the program shows '$(shown_screen)')"
grep -q "Failed to load level" "$data/kmlog.txt" && fail "level 1-1 did not load"
# The box shows the level's counters once it stands still.
shot_until "$work/level.png" corner_stands_still || fail "the score box does not stand still"
corner_is_not "$work/page-corner.png" "$work/level.png" || fail "no score box over a level"
not_blank "$work/level.png"
corner "$work/level.png" "$work/level-corner.png"
middle "$work/level.png" "$work/level-middle.png"
press Return                          # the handheld computer slides up
wait_for_screen "handheld computer" || fail "the overlay did not open (the program shows '$(shown_screen)')"
shot_until "$work/overlay.png" middle_is_not "$work/level-middle.png" || fail "the overlay does not show"
press Return                          # and slides away
wait_for_screen level || fail "the overlay did not close (the program shows '$(shown_screen)')"
shot_until "$work/closed.png" middle_is "$work/level-middle.png" || fail "the level does not show again"
press Escape                          # -> main menu, the game kept
wait_for_screen "main menu" || fail "Esc did not leave the level (the program shows '$(shown_screen)')"
shot_until "$work/menu2.png" corner_is_not "$work/level-corner.png" || fail "the level still shows"
press Down Down Down Down Return      # (start) load, save, options, return to game
wait_for_screen level || fail "return to game did not show the level (the program shows '$(shown_screen)')"
shot_until "$work/resumed.png" corner_is "$work/level-corner.png" || fail "return to game did not show the level"
press Escape                          # -> main menu (return to game hovered)

# Save the game in slot 1 from the main menu, under a typed name.
press_on "main menu" Up Up Return     # options, save -> save screen
press_on save Down Down Return        # the return button, slot 1: type a name
xdotool type --delay 150 "e2e slot"
press Return
wait_for_log "Saved game to: $data/save1.dat" || fail "the game was not saved"
import -window root "$work/saved.png" || fail "no screenshot of the save screen"
not_blank "$work/saved.png"
[ -s "$data/save1.dat" ] || fail "no save1.dat"
grep -q "^e2e slot @@@$" "$data/save_index.txt" || fail "the slot index does not name slot 1"
[ "$(grep -c '^\[EMPTY\] @@@$' "$data/save_index.txt")" = 4 ] || fail "the slot index does not hold four empty slots"
press Escape                          # -> main menu (save hovered)

# Load it back: the level shows again with its score box.
press_on "main menu" Up Return        # load -> load screen
press_on load Down Down Return        # the return button, slot 1: load
wait_for_log "Loading game from: $data/save1.dat" || fail "the game was not loaded"
wait_for_screen level || fail "the loaded game did not show the level (the program shows '$(shown_screen)')"
shot_until "$work/loaded.png" corner_is "$work/level-corner.png" || fail "the loaded game did not show the level"
grep -q "Saved game not loaded" "$data/kmlog.txt" && fail "the saved game did not load"
press Escape                          # -> main menu
press_on "main menu" Escape           # quit

wait_for_exit "on Esc in the main menu"
[ "$status" -eq 0 ] || fail "exit status $status"

expected=$(printf '0 1 0 1 \n')
actual=$(cat "$data/config.dat")
[ "$actual" = "$expected" ] || fail "config.dat holds '$actual'"
grep -q "Reading options from: $data/config.dat" "$data/kmlog.txt" || fail "no reading line in the log"
grep -q "Writing options to: $data/config.dat" "$data/kmlog.txt" || fail "no writing line in the log"
grep -q "Received unknown exception" "$data/kmlog.txt" && fail "exception in the main loop"
grep -q "^e2e slot @@@$" "$data/save_index.txt" || fail "the slot index lost slot 1 at the end"
echo "end-to-end run passed"
