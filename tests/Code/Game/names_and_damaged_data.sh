#!/usr/bin/env bash
# The real program under an Xvfb of its own, with a data folder and game data
# that an older version or a damaged disk left:
#  - a slot index whose names the game font cannot show (UTF-8 and Latin-1
#    letters, a name after zero bytes, a control byte, odd blanks): a start
#    that opens the load screen and ends with Esc leaves the file byte for
#    byte; a game saved into slot 4 (F5 in a level) changes that slot's line
#    and no other byte;
#  - that save's level file damaged afterwards: the load screen says the
#    level could not be read (not the save, whose caption is another), the
#    log and one line on stderr name the level file, the screen stays usable
#    and the program ends cleanly;
#  - a picture the title or the menus need removed, emptied or cut: status 1,
#    one line on stderr naming it relative to the resource folder, no window
#    left, no file of the data folder written;
#  - a sound that is missing: named in one line, the game plays on.
#   names_and_damaged_data.sh <krel program> <resource root (the build folder)>
set -uo pipefail
program=$(readlink -f "$1")
root=$(readlink -f "$2")

hide_log_lines=1
. "$(dirname "$0")/../../game-script.sh"

[ -d "$root/Textures" ] || fail "no pictures below $root"
start_own_display -noreset || fail "no display of our own"
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
# The GL driver's leftovers at exit cannot be told from ours (see
# end_to_end.sh); the program's own objects are checked by test_game_app.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A resource root of links to the build's data, file by file, so that one
# file can be taken away or damaged; a level 1-1 of its own.
make_root() {
    rm -rf "$work/root"
    mkdir -p "$work/root/Textures" "$work/root/Audio" "$work/root/Levels"
    for file in "$root"/Textures/*; do ln -s "$file" "$work/root/Textures/"; done
    for file in "$root"/Audio/*; do ln -s "$file" "$work/root/Audio/"; done
    write_small_level "$work/root/Levels/level1-1.xml"
}
# Starts the game in the resource root, its outputs into $work/<name>.out
# and .err.
start_game() {
    (cd "$work/root" && exec "$program" >"$work/$1.out" 2>"$work/$1.err") &
    game_pid=$!
    wait_for_window
}
# The caption above the slots: 512 by 32 units at (0, 110), seen at 800/1024.
caption() {
    convert "$1" -crop 380x18+210+205 +repage "$2" || fail "cannot cut $1"
}
# caption_is_not <caption> <shot>: the shot shows another caption.
caption_is_not() {
    caption "$2" "$work/caption-now.png"
    ! same_picture "$1" "$work/caption-now.png"
}
# Where the load screen has its caption the main menu shows the backdrop's
# falling snow: the place stands still once the load screen shows.
caption_settled() {
    caption "$1" "$work/caption-first.png"
    sleep 0.3
    import -window root "$work/settled.png" 2>/dev/null && caption_is_not "$work/caption-first.png" "$work/settled.png" &&
        return 1
    return 0
}
# From the main menu (nothing hovered) to the load screen, shot into $1.
to_the_load_screen() {
    press Down Down Return     # start, load: the load screen
    shot_until "$1" caption_settled || fail "the load screen did not show"
}
make_root

# ---- Names the font cannot show, kept byte for byte ---------------------------

data_home names
printf 'Caf\303\251 run @@@\nJos\351 @@@\n\0\0TWO\001 @@@\n[EMPTY] @@@\n  odd   blanks\t@@@\r\n' >"$data/save_index.txt"
cp "$data/save_index.txt" "$work/index-before"
start_game names
press Return                   # title -> main menu
to_the_load_screen "$work/load-names.png"
colours=$(identify -format '%k' "$work/load-names.png" 2>/dev/null || echo 0)
[ "$colours" -gt 16 ] || fail "the load screen looks blank ($colours colours)"
press Escape Escape            # main menu, quit
wait_for_end
cmp -s "$work/index-before" "$data/save_index.txt" ||
    fail "the slot index changed without a save: $(od -c "$data/save_index.txt" | head -n 5)"
grep -q "Writing saved games list" "$log" && fail "the slot index was written without a save"
grep -q "Name in saved games list with characters the game font cannot show, shown with '?': slot 1" "$log" ||
    fail "no log line for the name the font cannot show"
[ -s "$work/names.err" ] && fail "odd names said something on stderr: $(cat -v "$work/names.err")"

# A game saved into slot 4 from level 1-1: only that line is new.
start_game save
title_to_level_one
corner "$work/level.png" "$work/level-corner.png"
press F5                       # the save screen
shot_until "$work/save.png" corner_is_not "$work/level-corner.png" || fail "F5 did not open the save screen"
press Down Down Down Down Down Return   # the return stop, slots 1 to 4: type a name
xdotool type --delay 150 "whole"
press Return
wait_for_log "Saved game to: $data/save4.dat" || fail "the game was not saved"
press Escape                   # back to the level
shot_until "$work/back.png" corner_is "$work/level-corner.png" || fail "Esc did not return to the level"
press Escape Escape            # main menu, quit
wait_for_end
printf 'Caf\303\251 run @@@\nJos\351 @@@\n\0\0TWO\001 @@@\nwhole @@@\n  odd   blanks\t@@@\r\n' >"$work/index-saved"
cmp -s "$work/index-saved" "$data/save_index.txt" ||
    fail "the save changed more than its slot's line: $(od -c "$data/save_index.txt" | head -n 5)"

# ---- A whole save whose level file is damaged -----------------------------------

level="$work/root/Levels/level1-1.xml"
head -c 200 "$level" >"$level.cut"
mv "$level.cut" "$level"
start_game level
press Return                   # title -> main menu
to_the_load_screen "$work/load-asks.png"
caption "$work/load-asks.png" "$work/caption-asks.png"
press Down Down Down Down Down Return   # the return button, slots 1 to 4: load
wait_for_log "Saved game not loaded, the game in progress stays: $data/save4.dat" ||
    fail "the save with a damaged level was not refused"
shot_until "$work/load-level.png" caption_is_not "$work/caption-asks.png" ||
    fail "a refused load still asks for a slot"
caption "$work/load-level.png" "$work/caption-level.png"
press Down Return              # slot 5: no saved game
wait_for_log "Failed to load save game file: $data/save5.dat" || fail "slot 5 was not tried"
shot_until "$work/load-save.png" caption_is_not "$work/caption-level.png" ||
    fail "the damaged level is said as a damaged save"
caption "$work/load-save.png" "$work/caption-save.png"
press Escape Escape            # main menu, quit
wait_for_end
same_picture "$work/caption-asks.png" "$work/caption-save.png" && fail "a missing save is not said"
colours=$(identify -format '%k' "$work/caption-level.png" 2>/dev/null || echo 0)
[ "$colours" -gt 8 ] || fail "the level's caption looks empty ($colours colours)"
grep -q "Failed to restore save game for level: its file cannot be read: Levels/level1-1.xml" "$log" ||
    fail "the log does not name the level file"
grep -q "ERROR! Game data cannot be read: Levels/level1-1.xml (damaged at byte [0-9]*)" "$log" ||
    fail "the log does not say why the level file cannot be read"
[ "$(grep -c '^krel: ' "$work/level.err")" = 1 ] || fail "not one line on stderr for the damaged level"
grep -qx "krel: cannot read Levels/level1-1.xml (damaged at byte [0-9]*): the game's data is damaged: make it again or install again (details in $log)" \
    "$work/level.err" || fail "stderr says '$(cat -v "$work/level.err")'"
cmp -s "$work/index-saved" "$data/save_index.txt" || fail "a refused load changed the slot index"
make_root

# ---- Pictures the title or the menus need ---------------------------------------

# damaged_start <name> <picture> <why> <how>: the picture damaged (removed,
# emptied or cut), the start ends.
damaged_start() {
    local name=$1 picture=$2 why=$3 how=$4 file="$work/root/Textures/$2"
    data_home "$name"
    case "$how" in
        remove) rm "$file" ;;
        empty) rm "$file" && : >"$file" ;;
        cut) rm "$file" && head -c 300 "$root/Textures/$picture" >"$file" ;;
    esac
    listing() { (cd "$data" && find . -mindepth 1 ! -name kmlog.txt ! -name krel.lock -printf '%p %s %T@\n' | sort); }
    listing >"$work/$name-before"
    (cd "$work/root" && timeout 120 "$program" >"$work/$name.out" 2>"$work/$name.err")
    status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status"
    [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: not one line on stderr: $(cat -v "$work/$name.err")"
    grep -qx "krel: cannot read Textures/$picture ($why): the game's data is damaged: make it again or install again (details in $log)" \
        "$work/$name.err" || fail "$name: stderr says '$(cat -v "$work/$name.err")'"
    grep -q "Stopping: cannot read Textures/$picture" "$log" || fail "$name: the log does not say why it stopped"
    grep -q "Initialized." "$log" && fail "$name: the start went on"
    xdotool search --name "Krel Morvish" >/dev/null 2>&1 && fail "$name: a window is open"
    listing >"$work/$name-after"
    cmp -s "$work/$name-before" "$work/$name-after" || fail "$name: the data folder was written"
    rm -f "$file"
    ln -s "$root/Textures/$picture" "$file"
}
damaged_start title title_overlay.pcx missing remove
damaged_start backdrop menu_background.pcx empty empty
damaged_start caption not_loaded_label.pcx "cut short" cut

# ---- A sound that is missing: named, the game plays on ----------------------------

data_home sound
rm "$work/root/Audio/menu_item_rollover.ogg"
start_game sound
press Return Down Down Up      # main menu, the highlight moved
press Escape                   # quit
wait_for_end
[ "$(wc -l <"$work/sound.err")" = 1 ] || fail "a missing sound: not one line on stderr: $(cat -v "$work/sound.err")"
grep -qx "krel: cannot read Audio/menu_item_rollover.ogg (missing): the game's data is damaged: make it again or install again (details in $log)" \
    "$work/sound.err" || fail "a missing sound: stderr says '$(cat -v "$work/sound.err")'"
echo "names and damaged data test passed"
