#!/usr/bin/env bash
# The real program under an Xvfb of its own, with a data folder and game data
# that an older version or a damaged disk left, in parts that run side by
# side (each its own CTest entry and display):
#  names     a slot index whose names the game font cannot show (UTF-8 and
#            Latin-1 letters, a name after zero bytes, a control byte, odd
#            blanks): a start that opens the load screen and ends with Esc
#            leaves the file byte for byte;
#  level     with that index, a game saved into slot 4 (F5 in a level)
#            changes that slot's line and no other byte; that save's level
#            file damaged afterwards: the load screen says the level could
#            not be read (not the save, whose caption is another), the log
#            and one line on stderr name the level file, the screen stays
#            usable and the program ends cleanly;
#  pictures  a picture the title or the menus need removed, emptied or cut:
#            status 1, one line on stderr naming it relative to the resource
#            folder, no window left, no file of the data folder written;
#  sound     a sound that is missing: named in one line, the game plays on.
#   names_and_damaged_data.sh <part> <krel program> <resource root (the build folder)>
set -uo pipefail
part=$1
program=$(readlink -f "$2")
root=$(readlink -f "$3")

hide_log_lines=1
. "$(dirname "$0")/../../game-script.sh"

[ -d "$root/Textures" ] || fail "no pictures below $root"
start_own_display -noreset || fail "no display of our own"
game_drivers

# A resource root of links to the build's data, file by file, so that one
# file can be taken away or damaged; a level 1-1 of its own.
make_root() {
    rm -rf "$work/root"
    mkdir -p "$work/root/Textures" "$work/root/Audio" "$work/root/Levels"
    ln -s "$root"/Textures/* "$work/root/Textures/" || fail "cannot link the pictures"
    ln -s "$root"/Audio/* "$work/root/Audio/" || fail "cannot link the sounds"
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
# From the title to the load screen, shot into $1 once it shows.
to_the_load_screen() {
    press_on title Return                 # -> main menu
    press_on "main menu" Down Down Return # start, load: the load screen
    wait_for_screen load || fail "the load screen did not show (the program shows '$(shown_screen)')"
    import -window root "$1" || fail "no screenshot of the load screen"
}
# The slot index an older version left.
odd_index() {
    printf 'Caf\303\251 run @@@\nJos\351 @@@\n\0\0TWO\001 @@@\n[EMPTY] @@@\n  odd   blanks\t@@@\r\n'
}
make_root

case "$part" in
# ---- Names the font cannot show, kept byte for byte ---------------------------
names)
    data_home names
    odd_index >"$data/save_index.txt"
    cp "$data/save_index.txt" "$work/index-before"
    start_game names
    to_the_load_screen "$work/load-names.png"
    colours=$(identify -format '%k' "$work/load-names.png" 2>/dev/null || echo 0)
    [ "$colours" -gt 16 ] || fail "the load screen looks blank ($colours colours)"
    press Escape                          # -> main menu
    press_on "main menu" Escape           # quit
    wait_for_end
    cmp -s "$work/index-before" "$data/save_index.txt" ||
        fail "the slot index changed without a save: $(od -c "$data/save_index.txt" | head -n 5)"
    grep -q "Writing saved games list" "$log" && fail "the slot index was written without a save"
    grep -q "Name in saved games list with characters the game font cannot show, shown with '?': slot 1" "$log" ||
        fail "no log line for the name the font cannot show"
    [ -s "$work/names.err" ] && fail "odd names said something on stderr: $(cat -v "$work/names.err")"
    ;;

# ---- A save into slot 4; then its level file damaged ----------------------------
level)
    # A game saved into slot 4 from level 1-1: only that line is new.
    data_home level
    odd_index >"$data/save_index.txt"
    start_game save
    title_to_level_one
    corner "$work/level.png" "$work/level-corner.png"
    press F5                              # the save screen
    wait_for_screen save || fail "F5 did not open the save screen (the program shows '$(shown_screen)')"
    press Down Down Down Down Down Return # the return stop, slots 1 to 4: type a name
    xdotool type --delay 150 "whole"
    press Return
    wait_for_log "Saved game to: $data/save4.dat" || fail "the game was not saved"
    press Escape                          # back to the level
    wait_for_screen level || fail "Esc did not return to the level (the program shows '$(shown_screen)')"
    shot_until "$work/back.png" corner_is "$work/level-corner.png" || fail "the level does not show again"
    press Escape                          # -> main menu
    press_on "main menu" Escape           # quit
    wait_for_end
    printf 'Caf\303\251 run @@@\nJos\351 @@@\n\0\0TWO\001 @@@\nwhole @@@\n  odd   blanks\t@@@\r\n' >"$work/index-saved"
    cmp -s "$work/index-saved" "$data/save_index.txt" ||
        fail "the save changed more than its slot's line: $(od -c "$data/save_index.txt" | head -n 5)"

    # The level file of that whole save damaged.
    level="$work/root/Levels/level1-1.xml"
    head -c 200 "$level" >"$level.cut"
    mv "$level.cut" "$level"
    start_game level
    to_the_load_screen "$work/load-asks.png"
    caption "$work/load-asks.png" "$work/caption-asks.png"
    press Down Down Down Down Down Return # the return button, slots 1 to 4: load
    wait_for_log "Saved game not loaded, the game in progress stays: $data/save4.dat" ||
        fail "the save with a damaged level was not refused"
    shot_until "$work/load-level.png" caption_is_not "$work/caption-asks.png" ||
        fail "a refused load still asks for a slot"
    caption "$work/load-level.png" "$work/caption-level.png"
    press Down Return                     # slot 5: no saved game
    wait_for_log "Failed to load save game file: $data/save5.dat" || fail "slot 5 was not tried"
    shot_until "$work/load-save.png" caption_is_not "$work/caption-level.png" ||
        fail "the damaged level is said as a damaged save"
    caption "$work/load-save.png" "$work/caption-save.png"
    screen_is load || fail "a refused load left the load screen for '$(shown_screen)'"
    press Escape                          # -> main menu
    press_on "main menu" Escape           # quit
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
    ;;

# ---- Pictures the title or the menus need ---------------------------------------
pictures)
    # damaged_start <name> <picture> <why> <how>: the picture damaged
    # (removed, emptied or cut), the start ends.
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
        (cd "$work/root" && timeout "$wait_limit" "$program" >"$work/$name.out" 2>"$work/$name.err")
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
    ;;

# ---- A sound that is missing: named, the game plays on ----------------------------
sound)
    data_home sound
    rm "$work/root/Audio/menu_item_rollover.ogg"
    start_game sound
    press_on title Return                 # -> main menu
    press_on "main menu" Down Down Up     # the highlight moved
    press Escape                          # quit
    wait_for_end
    [ "$(wc -l <"$work/sound.err")" = 1 ] || fail "a missing sound: not one line on stderr: $(cat -v "$work/sound.err")"
    grep -qx "krel: cannot read Audio/menu_item_rollover.ogg (missing): the game's data is damaged: make it again or install again (details in $log)" \
        "$work/sound.err" || fail "a missing sound: stderr says '$(cat -v "$work/sound.err")'"
    ;;
*)
    fail "no part '$part' (names, level, pictures, sound)"
    ;;
esac
echo "names and damaged data test passed: $part"
