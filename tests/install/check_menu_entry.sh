#!/usr/bin/env bash
# Installs the build into a prefix whose path holds a blank, a quote and a
# dollar sign, and starts the game from its menu entry the way a desktop
# does (gio launch reads Exec= as the desktop entry rules say): the entry
# is valid, Exec= quotes the launcher's path, and the game started through
# it reaches its first frame. The uninstall then leaves the prefix empty.
#   check_menu_entry.sh <cmake> <build folder>
set -uo pipefail
cmake=$1
build=$2
name=krel

keep_variable=KREL_KEEP_INSTALL_TEST
outputs="*.out"
output_lines=40
hide_log_lines=1
. "$(dirname "$0")/../game-script.sh"

unset DESTDIR
prefix="$work/My Games/it's \$HOME"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1 || fail "cmake --install failed"
entry="$prefix/share/applications/$name.desktop"
[ -f "$entry" ] || fail "no menu entry"
desktop-file-validate "$entry" >"$work/validate.out" 2>&1 || fail "desktop-file-validate rejects $name.desktop"
# Quoted, with the dollar sign escaped in the quotes and that backslash
# written twice for the value's own escapes.
expected="Exec=\"$work/My Games/it's \\\\\$HOME/games/$name\""
grep -qxF "$expected" "$entry" || fail "the menu entry says '$(grep '^Exec=' "$entry")', not '$expected'"

start_own_display -noreset || fail "no display of our own"
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
# The GL driver's leftovers at exit cannot be told from ours (see
# end_to_end.sh); the game's own objects are checked by test_game_app.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export XDG_DATA_HOME="$work/data-home"
user="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
mkdir -p "$user"
printf '0 1 1 1 \n' >"$user/config.dat"
# gio starts the game and returns; the game's output comes into the file.
(cd "$work" && KREL_BENCH_FIRST_FRAME=1 gio launch "$entry" >"$work/launch.out" 2>&1) ||
    fail "gio cannot start the menu entry"
first_frame() { grep -Eq '^krel-first-frame [0-9]+$' "$work/launch.out"; }
within "$wait_limit" first_frame || fail "the menu entry did not start the game"
started() { grep -q "Initialized." "$user/kmlog.txt" 2>/dev/null; }
within "$wait_limit" started || fail "the game started from the menu entry did not start up"
# The game quits after its first frame; its lock on the data folder goes
# with it.
ended() { flock -n "$user/krel.lock" true; }
within "$wait_limit" ended || fail "the game started from the menu entry did not end"

"$cmake" -P "$build/uninstall.cmake" >"$work/uninstall.out" 2>&1 || fail "uninstall.cmake failed"
left=$(cd "$prefix" && find . -mindepth 1 | head -n 5 | tr '\n' ' ')
[ -z "$left" ] || fail "left after uninstalling: $left"
echo "menu entry test passed"
