#!/usr/bin/env bash
# The real program with game data that is not a whole file, as a damaged
# install or disk leaves it: each kind of file the game reads replaced by a
# folder, by a named pipe that nobody writes (never waited on), or cut short.
# One table of cases, in two parts that run side by side:
#  - start: a picture the title or the menus need (the title, the menus'
#    backdrop, the game font): status 1 at once, one line on stderr naming
#    the file and why, no window, nothing written in the data folder; the
#    backdrop missing says the same (not that the game's data is nowhere);
#  - play: a level file, a picture and the music a level needs, a menu sound
#    and the window's icon, all at once: each named in one line on stderr and
#    in the log, and the game goes on: the chapter page says that the level
#    does not load, and once the level file is whole again the level starts
#    without its damaged picture and music; Esc in the main menu ends the
#    game with status 0.
#   damaged_data.sh <krel program> <resource root (the build folder)> start|play
set -uo pipefail
program=$(readlink -f "$1")
root=$(readlink -f "$2")
part=$3

hide_log_lines=1
. "$(dirname "$0")/../../game-script.sh"

[ -d "$root/Textures" ] || fail "no pictures below $root"
game_drivers

# A resource root of links to the build's data, file by file, so that one
# file can be put out of reach; a level 1-1 of its own with music. The
# program lies in it (a link of the file itself), so that no other place
# holds the game's data whole: it is started from $work, which holds none.
make_root() {
    rm -rf "$work/root"
    mkdir -p "$work/root/Textures" "$work/root/Audio" "$work/root/Levels"
    ln "$program" "$work/root/krel" 2>/dev/null || cp "$program" "$work/root/krel" ||
        fail "cannot put the program into the root"
    ln -s "$root"/Textures/* "$work/root/Textures/" || fail "cannot link the pictures"
    ln -s "$root"/Audio/* "$work/root/Audio/" || fail "cannot link the sounds"
    write_small_level "$work/root/Levels/level1-1.xml" "<MUSIC> chapter1.ogg 1 </MUSIC>"
}
# damage <file below the root> <folder|pipe|cut|missing>: the file replaced.
damage() {
    local file="$work/root/$1" original
    original=$(readlink -f "$work/root/$1")
    cp "$original" "$work/original" || fail "cannot keep $1"
    rm -f "$file"
    case "$2" in
        folder) mkdir "$file" ;;
        pipe) mkfifo "$file" ;;
        cut) head -c $(($(stat -c %s "$work/original") * 93 / 100)) "$work/original" >"$file" ;;
        missing) ;;
    esac
}
# What the game says of a file damaged so (a level cut short is found
# damaged where its text stops).
why_of() {
    case "$1:$2" in
        *:folder) echo "a folder" ;;
        *:pipe) echo "not a regular file" ;;
        Levels/*:cut) echo "damaged[a-z0-9 ]*" ;;
        *:cut) echo "cut short" ;;
        *:missing) echo "missing" ;;
    esac
}
# said <name> <file> <how>: one line on <name>.err and one in the log name the
# file and why.
said() {
    local why
    why=$(why_of "$2" "$3")
    [ "$(grep -c "^krel: cannot read $2 " "$work/$1.err")" = 1 ] ||
        fail "$1: not one line on stderr for $2: $(cat -v "$work/$1.err")"
    grep -qx "krel: cannot read $2 ($why): the game's data is damaged: make it again or install again (details in $log)" \
        "$work/$1.err" || fail "$1: stderr says '$(grep "$2" "$work/$1.err" | cat -v)'"
    grep -q "ERROR! Game data cannot be read: $2 ($why)" "$log" || fail "$1: the log does not name $2 ($why)"
}

start_own_display -noreset || fail "no display of our own"

# ---- Pictures the title or the menus need: the start ends ---------------------------

if [ "$part" = start ]; then
    cases=()
    for picture in title_overlay.pcx menu_background.pcx text.pcx; do
        for how in folder pipe cut; do cases+=("$picture:$how"); done
    done
    cases+=("menu_background.pcx:missing")
    for entry in "${cases[@]}"; do
        picture=${entry%%:*}
        how=${entry#*:}
        name="${picture%.pcx}-$how"
        make_root
        damage "Textures/$picture" "$how"
        data_home "$name"
        listing() { (cd "$data" && find . -mindepth 1 ! -name kmlog.txt ! -name krel.lock -printf '%p %s %T@\n' | sort); }
        listing >"$work/$name-before"
        # A limit far above a slow start: the start must end by itself.
        (cd "$work" && timeout "$wait_limit" "$work/root/krel" >"$work/$name.out" 2>"$work/$name.err")
        status=$?
        [ "$status" -eq 124 ] && fail "$name: the start did not end (waiting on the $how?)"
        [ "$status" -eq 1 ] || fail "$name: status $status"
        [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: not one line on stderr: $(cat -v "$work/$name.err")"
        said "$name" "Textures/$picture" "$how"
        grep -q "Stopping: cannot read Textures/$picture" "$log" || fail "$name: the log does not say why it stopped"
        grep -q "Initialized." "$log" && fail "$name: the start went on"
        xdotool search --name "Krel Morvish" >/dev/null 2>&1 && fail "$name: a window is open"
        listing >"$work/$name-after"
        cmp -s "$work/$name-before" "$work/$name-after" || fail "$name: the data folder was written"
    done
    echo "damaged data test (start) passed"
    exit 0
fi

# ---- Files the game goes on without ---------------------------------------------------

[ "$part" = play ] || fail "no part '$part'"
for how in folder pipe cut; do
    name="play-$how"
    make_root
    data_home "$name"
    damaged=(Levels/level1-1.xml Audio/menu_item_rollover.ogg Textures/iconwin.bmp
             Textures/level1-2objective.pcx Audio/chapter1.ogg)
    for file in "${damaged[@]}"; do damage "$file" "$how"; done
    (cd "$work" && exec "$work/root/krel" >"$work/$name.out" 2>"$work/$name.err") &
    game_pid=$!
    wait_for_log "Initialized." || fail "$name: the game did not start"
    wait_for_window
    said "$name" Textures/iconwin.bmp "$how"
    press_on title Return                 # -> main menu
    press_on "main menu" Down Return      # start game -> chapter page 1
    press_on "chapter page 1" Right Return  # level 1-1: its file does not load
    wait_for_log "Failed to load level level1-1.xml" || fail "$name: level 1-1 did not fail to load"
    said "$name" Levels/level1-1.xml "$how"
    said "$name" Audio/menu_item_rollover.ogg "$how"
    # The level file whole again: the same button starts it, without its
    # objective picture and music.
    rm -rf "$work/root/Levels/level1-1.xml"
    write_small_level "$work/root/Levels/level1-1.xml" "<MUSIC> chapter1.ogg 1 </MUSIC>"
    press_on "chapter page 1" Return
    wait_for_screen level || fail "$name: level 1-1 did not start (the program shows '$(shown_screen)')"
    wait_for_log "Game data cannot be read: Textures/level1-2objective.pcx" ||
        fail "$name: the objective picture was not read"
    said "$name" Textures/level1-2objective.pcx "$how"
    said "$name" Audio/chapter1.ogg "$how"
    press_on level Escape                 # -> main menu
    press_on "main menu" Escape           # quit
    wait_for_end
    [ "$(grep -c '^krel: ' "$work/$name.err")" = "${#damaged[@]}" ] ||
        fail "$name: not one line for each damaged file: $(grep '^krel: ' "$work/$name.err")"
    grep -q "unexpected error\|Received unknown exception" "$log" "$work/$name.err" &&
        fail "$name: the game met an unexpected error"
done
echo "damaged data test (play) passed"
