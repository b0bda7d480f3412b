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
start_own_display -noreset || fail "no display of our own"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/home"
user="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
mkdir -p "$user"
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
sleep 1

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
# Screenshots until the corner where the score box shows in a level differs
# from $1's, for up to 30 s.
wait_for_a_new_corner() {
    convert "$1" -crop 160x80+20+10 +repage "$work/before.png"
    for _ in $(seq 60); do
        import -window "$window" "$work/now.png"
        convert "$work/now.png" -crop 160x80+20+10 +repage "$work/corner.png"
        [ "$(compare -metric AE "$work/before.png" "$work/corner.png" null: 2>&1)" != "0" ] && return 0
        sleep 0.5
    done
    return 1
}

press Return                   # title -> main menu
import -window "$window" "$work/menu.png"
press Down Return              # start game -> chapter page 1
wait_for_a_new_corner "$work/menu.png" || fail "no chapter page"
sleep 1
import -window "$window" "$work/page.png"
press Right Return             # level 1-1
wait_for_a_new_corner "$work/page.png" || fail "level 1-1 did not start"
sleep 1
hold Right 1.5                 # to the first hint
press Up                       # which any key puts away
hold Right 2.2                 # past the coins
sleep 0.3
import -window "$window" "$work/shot.png"
grep -q "Failed to load level" "$user/kmlog.txt" && fail "level 1-1 did not load"
mkdir -p "$(dirname "$out")"
convert "$work/shot.png" -strip "$out"
echo "wrote $out"
