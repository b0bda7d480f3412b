#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR (prefix /usr/local) as a player or
# a package would, and checks what came out: the layout of a Linux game, the
# data the same as the build's, the menu entry valid (desktop-file-validate),
# the icon at every size. Then, under an Xvfb of its own and from another
# folder: the installed launcher starts the game to its first frame (the
# benchmarks' first-frame hook), and so does the installed program started
# on its own (it finds the data folder from its path); started again through a link on the PATH, it
# runs the game in the installed data folder with play.sh's allocator
# settings, and level 1-1 is started through the menus (title, main menu,
# start game, chapter page) and shows, with no picture or level missing from
# the log. The level checker reads the installed level 1-1 from the installed
# data folder. Last, the README's uninstall (the build folder's
# uninstall.cmake) leaves nothing behind below the prefix, folders included,
# and touches nothing else: neither a file of someone else's nor an empty
# folder that was there before the install.
#   check_install.sh <cmake> <build folder> <levelcheck>
set -uo pipefail
cmake=$1
build=$2
levelcheck=$3
sources=$(cd "$(dirname "$0")/../.." && pwd)/data/levels
name=krel
prefix=/usr/local

keep_variable=KREL_KEEP_INSTALL_TEST
outputs="*.out"
output_lines=40
hide_log_lines=1
. "$(dirname "$0")/../game-script.sh"

# ---- The install -------------------------------------------------------------

stage="$work/stage"
# An empty folder that was there before, as Debian makes /usr/local/games:
# the uninstall leaves it.
mkdir -p "$stage$prefix/games"
DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1 ||
    fail "cmake --install failed"
root="$stage$prefix"
launcher="$root/games/$name"
program="$root/lib/games/$name/$name"
data="$root/share/games/$name"
entry="$root/share/applications/$name.desktop"

[ -x "$launcher" ] || fail "no launcher games/$name"
[ -x "$program" ] || fail "no program lib/games/$name/$name"
[ -f "$root/lib/games/$name/game-env.sh" ] || fail "no game-env.sh beside the program"
tops=$(cd "$root" && ls | tr '\n' ' ')
[ "$tops" = "games lib share " ] || fail "the prefix holds '$tops', not games, lib and share"
shares=$(cd "$root/share" && ls | tr '\n' ' ')
[ "$shares" = "applications games icons " ] || fail "share/ holds '$shares'"

# The data is what the data tool and the level compiler made in the build.
for folder in Textures Audio; do
    [ -d "$data/$folder" ] || fail "no $folder in share/games/$name"
    diff -r -x '*.part' "$build/$folder" "$data/$folder" >"$work/diff.out" 2>&1 ||
        fail "share/games/$name/$folder differs from the build's"
done
# The game's levels, each as the level compiler wrote it; the writers'
# sample level stays out.
[ -f "$data/Levels/level1-1.xml" ] || fail "no level 1-1 installed"
[ ! -e "$data/Levels/sample.xml" ] || fail "the sample level is installed"
for source in "$sources/"level*.level; do
    stem=$(basename "$source" .level)
    cmp -s "$build/Levels/$stem.xml" "$data/Levels/$stem.xml" || fail "level $stem not installed as built"
done
[ "$(ls "$data/Levels" | wc -l)" = "$(ls "$sources/"level*.level | wc -l)" ] ||
    fail "share/games/$name/Levels holds other files than the game's levels"
[ "$(ls "$data/Textures" | wc -l)" -gt 100 ] || fail "too few pictures installed"

# The menu entry: valid, the game's name, one comment line, its categories,
# the icon by name and the launcher at the prefix.
desktop-file-validate "$entry" >"$work/validate.out" 2>&1 || fail "desktop-file-validate rejects $name.desktop"
grep -qx 'Name=Krel Morvish: Nightvane!' "$entry" || fail "no Name in the menu entry"
[ "$(grep -c '^Comment=.' "$entry")" = 1 ] || fail "no one-line Comment in the menu entry"
grep -qx 'Categories=Game;ActionGame;' "$entry" || fail "the menu entry's categories"
grep -qx "Icon=$name" "$entry" || fail "the menu entry's icon"
grep -qx "Exec=$prefix/games/$name" "$entry" || fail "the menu entry does not start $prefix/games/$name"

# The icon at the usual sizes, square PNGs of the game's own icon.
for size in 16 22 24 32 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$name.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is $(identify "$icon")"
done
convert "$root/share/icons/hicolor/32x32/apps/$name.png" rgb:"$work/icon.rgb" &&
    convert "$data/Textures/iconwin.bmp" rgb:"$work/window-icon.rgb" || fail "cannot read the icons"
cmp -s "$work/icon.rgb" "$work/window-icon.rgb" || fail "the 32x32 icon is not the window's icon"

# The level checker reads a level from the installed data folder.
"$levelcheck" --root "$data" "$data/Levels/level1-1.xml" >"$work/levelcheck.out" 2>&1 ||
    fail "levelcheck does not read the installed level 1-1"

# ---- The installed game, started from elsewhere --------------------------------

# A display of our own, so no other test's window takes the keyboard.
start_own_display -noreset || fail "no display of our own"
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
# The GL driver's leftovers at exit cannot be told from ours (see
# end_to_end.sh); the game's own objects are checked by test_game_app.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export XDG_DATA_HOME="$work/data-home"
user="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
log="$user/kmlog.txt"
mkdir -p "$user"
printf '0 1 1 1 \n' >"$user/config.dat"
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
(cd "$data" && find . | sort) >"$work/data-before.txt"

# To the first frame: the launcher by its path, the hook prints the frame's
# time and the game quits.
(cd "$elsewhere" && KREL_BENCH_FIRST_FRAME=1 timeout "$wait_limit" "$launcher" >"$work/first-frame.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the launcher ended with status $status before the first frame"
grep -Eq '^krel-first-frame [0-9]+$' "$work/first-frame.out" || fail "no first frame from the installed game"
grep -Eq 'ERROR!|Failed' "$log" && fail "the installed game missed some of its data before its first frame"

# The program itself, without its launcher: it finds the installed data
# folder from its own path.
(cd "$elsewhere" && KREL_BENCH_FIRST_FRAME=1 timeout "$wait_limit" "$program" >"$work/program.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the installed program started on its own ended with status $status"
grep -Eq '^krel-first-frame [0-9]+$' "$work/program.out" || fail "no first frame from the installed program on its own"
grep -q "Game data found in $(readlink -f "$data") (the install's data folder)" "$log" ||
    fail "the installed program on its own did not find the installed data folder"
grep -Eq 'ERROR!|Failed' "$log" && fail "the installed program on its own missed some of its data"

# Through a link on the PATH, as a menu or a shell starts it.
rm -f "$log"
mkdir -p "$work/bin"
ln -s "$launcher" "$work/bin/$name"
(cd "$elsewhere" && PATH="$work/bin:$PATH" exec "$name" >"$work/game.out" 2>&1) &
game_pid=$!
wait_for_log "Initialized." || fail "the installed game did not start"
[ "$(readlink "/proc/$game_pid/cwd")" = "$(readlink -f "$data")" ] ||
    fail "the game does not run in the installed data folder"
tr '\0' '\n' <"/proc/$game_pid/environ" | grep -q '^GLIBC_TUNABLES=.*glibc.malloc.hugetlb=1' ||
    fail "the game runs without play.sh's allocator settings"
wait_for_window
title_to_level_one
grep -q "Failed to load level" "$log" && fail "level 1-1 did not load"
grep -Eq 'ERROR!|Failed' "$log" && fail "the installed game logged a failure"
# A level was drawn: the view below the score box is a scene, not one colour.
colours=$(convert "$work/level.png" -crop 800x480+0+120 +repage -format '%k' info: 2>/dev/null || echo 0)
[ "$colours" -gt 16 ] || fail "the level's view looks empty ($colours colours)"
press Escape                          # -> main menu
press_on "main menu" Escape           # quit
wait_for_exit "on Esc in the main menu"
[ "$status" -eq 0 ] || fail "the installed game ended with status $status"
[ -s "$user/scores.dat" ] || fail "no scores.dat in the user's folder"
(cd "$data" && find . | sort) >"$work/data-after.txt"
cmp -s "$work/data-before.txt" "$work/data-after.txt" || fail "the game changed its installed data folder"

# ---- Uninstalling ----------------------------------------------------------------

manifest="$build/install_manifest.txt"
[ -f "$manifest" ] || fail "no install_manifest.txt"
# It names the files by their place under the prefix; DESTDIR is in front.
grep -qv "^$prefix/" "$manifest" && fail "install_manifest.txt lists files outside the prefix"
[ "$(wc -l <"$manifest")" -gt 100 ] || fail "install_manifest.txt lists too few files"
# Something of someone else's in a folder the game shares: it stays, and so
# does its folder.
mkdir -p "$root/share/icons/hicolor/48x48/apps"
printf 'theirs' >"$root/share/icons/hicolor/48x48/apps/other.png"
DESTDIR="$stage" "$cmake" -P "$build/uninstall.cmake" >"$work/uninstall.out" 2>&1 || fail "uninstall.cmake failed"
left=$(cd "$root" && find . -mindepth 1 | sort | tr '\n' ' ')
expected="./games ./share ./share/icons ./share/icons/hicolor ./share/icons/hicolor/48x48 ./share/icons/hicolor/48x48/apps ./share/icons/hicolor/48x48/apps/other.png "
[ "$left" = "$expected" ] || fail "left after uninstalling: $left"
[ -d "$root" ] || fail "the uninstall removed the prefix itself"
# Once more, with nothing of anyone else's (installed over what the first
# install left): nothing of the game's is left, not even the folders that
# held someone else's file.
rm "$root/share/icons/hicolor/48x48/apps/other.png"
DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix" >"$work/install2.out" 2>&1 ||
    fail "the second cmake --install failed"
DESTDIR="$stage" "$cmake" -P "$build/uninstall.cmake" >"$work/uninstall2.out" 2>&1 || fail "uninstall.cmake failed"
left=$(cd "$root" && find . -mindepth 1 | head -n 5 | tr '\n' ' ')
[ "$left" = "./games " ] || fail "left after uninstalling: $left"
echo "install test passed"
