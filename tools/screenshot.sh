#!/usr/bin/env bash
# Takes the README's screenshot again from the game itself: starts the
# optimised build as play.sh does, under an Xvfb of its own with options,
# scores and log in a scratch folder, goes into level 1-1 the way a player
# does (title, start game, chapter page 1, level 1-1), walks right past the
# first hint, collecting coins, and saves the window as a picture.
#   tools/screenshot.sh [PICTURE]      (default: docs/screenshot.png)
# Where the hero stands depends a little on the machine's speed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/docs/screenshot.png}")
"$here/tools/setup.sh" release >/dev/null
build="$here/build/release"

work=$(mktemp -d /tmp/krel-screenshot-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "screenshot: $*" >&2
    exit 1
}

. "$here/tests/own-display.sh"
. "$here/tests/shown-screen.sh"
start_own_display -noreset || fail "no display of our own"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/home"
user="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
mkdir -p "$user"
log="$user/kmlog.txt"
# A window (not full screen) with the score box.
printf '0 1 1 1 \n' >"$user/config.dat"
. "$here/tools/game-env.sh"

cd "$build"
./krel >"$work/game.out" 2>&1 &
game_pid=$!
for _ in $(seq 300); do
    grep -q "Initialized." "$user/kmlog.txt" 2>/dev/null && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start-up (see its log)"
    sleep 0.1
done
window=$(xdotool search --sync --limit 1 --name "Krel Morvish" | head -n1)
[ -n "$window" ] || fail "no game window"
xdotool mousemove 5 5

press() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
}
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
# press_on <screen> <key>...: the keys once the game shows that screen
# (its log names it), for up to 240 s.
press_on() {
    local screen=$1
    shift
    for _ in $(seq 2400); do
        screen_is "$screen" && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended (see its log)"
        sleep 0.1
    done
    screen_is "$screen" || fail "no $screen screen (the game shows '$(shown_screen)')"
    press "$@"
}

press_on title Return             # -> main menu
press_on "main menu" Down Return  # start game -> chapter page 1
press_on "chapter page 1" Right Return   # level 1-1
press_on level
hold Right 1.5                 # to the first hint
press Up                       # which any key puts away
hold Right 2.2                 # past the coins
sleep 0.3
import -window "$window" "$work/shot.png"
grep -q "Failed to load level" "$user/kmlog.txt" && fail "level 1-1 did not load"
mkdir -p "$(dirname "$out")"
convert "$work/shot.png" -strip "$out"
echo "wrote $out"
