#!/usr/bin/env bash
# The real program where things around it go wrong, as a player meets them:
#  - no display (DISPLAY unset or naming no server; SDL_VIDEODRIVER unset or a
#    text-terminal driver), run in a terminal of its own: status 1, one
#    readable line on the error output, no terminal control codes on either
#    output;
#  - a display that refuses the connection right after SDL's probe of it (a
#    bare X server resetting as its last client leaves): the program asks
#    again and starts;
#  - no OpenGL driver (Xlib ends the process on the display's refusal): the
#    last line on the error output says why, and the X error is in the log;
#  - no sound device: several seconds in the menus with the pointer and the
#    keys moving the highlight, and the log stays a few lines, one of them
#    about the sound with SDL's reason;
#  - a data folder holding the temporary files of saves cut off by a kill,
#    and a log that is a link to a file elsewhere: the temporary files go,
#    the link is replaced by the log and the file it named stays as it was;
#  - a data folder that cannot be written (a file in its place), from the
#    start and in the middle of a run: one line on the error output, and the
#    save screen (F5 in a level) says that no game can be saved there. Its
#    caption is compared on screenshots: the same in both runs, not the one
#    that asks for a slot.
#   start_errors.sh <krel program> <resource root (the build folder)> <refuse-display-once library>
set -uo pipefail
program=$1
root=$2
refuse_once=$3

. "$(dirname "$0")/../../game-script.sh"

# The program decides on SDL's video driver itself; the sound is off.
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The GL driver's leftovers at exit cannot be told from ours (see
# end_to_end.sh); the program's own objects are checked by test_game_app.
# The preloaded library comes before the sanitizer's runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0"

# Control characters other than tab, line end and carriage return (a
# terminal adds that one): escape sequences, bells, a terminal taken over.
has_control_codes() {
    LC_ALL=C grep -q $'[\x01-\x08\x0b\x0c\x0e-\x1f\x7f]' "$1"
}

# ---- No display ----------------------------------------------------------------

# no_display <name> <reason> [VARIABLE=value...]: the program in a terminal of
# its own (script), then with its outputs in files.
no_display() {
    local name=$1 reason=$2
    shift 2
    local home="$work/$name-home"
    (cd "$root" && env -u DISPLAY "$@" XDG_DATA_HOME="$home" \
        script -q -e -c "$program" "$work/$name.tty" </dev/null >/dev/null 2>&1)
    local status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status in a terminal"
    grep -q "krel: $reason" "$work/$name.tty" || fail "$name: no readable reason in the terminal: $(cat -v "$work/$name.tty")"
    has_control_codes "$work/$name.tty" && fail "$name: control codes in the terminal: $(cat -v "$work/$name.tty")"
    (cd "$root" && env -u DISPLAY "$@" XDG_DATA_HOME="$home" "$program" >"$work/$name.out" 2>"$work/$name.err")
    status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status"
    [ -s "$work/$name.out" ] && fail "$name: output on stdout: $(cat -v "$work/$name.out")"
    [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: not one line on stderr"
    grep -q "^krel: $reason.* (details in $home/Hollerwick/zuvuvoduded/kmlog.txt)$" "$work/$name.err" ||
        fail "$name: stderr says '$(cat -v "$work/$name.err")'"
    has_control_codes "$work/$name.err" && fail "$name: control codes on stderr"
    grep -q "Stopping: $reason" "$home/Hollerwick/zuvuvoduded/kmlog.txt" || fail "$name: the reason is not in the log"
}
no_display unset "no graphical display (DISPLAY is not set)"
no_display wrong "cannot open the display :9876" DISPLAY=:9876
no_display caca "SDL_VIDEODRIVER=caca draws in the terminal" SDL_VIDEODRIVER=caca
no_display aalib "SDL_VIDEODRIVER=aalib draws in the terminal" SDL_VIDEODRIVER=aalib DISPLAY=:0

# ---- The display of our own ----------------------------------------------------

# A server that does not reset when its last client leaves: the refusal
# below is the only one.
start_own_display -noreset || fail "no display of our own"

# Refused right after the probe: asked again, it starts to its first frame.
log="$work/retry-home/Hollerwick/zuvuvoduded/kmlog.txt"
(cd "$root" && LD_PRELOAD="$refuse_once" XDG_DATA_HOME="$work/retry-home" KREL_BENCH_FIRST_FRAME=1 \
    timeout "$wait_limit" "$program" >"$work/retry.out" 2>"$work/retry.err")
status=$?
[ "$status" -eq 0 ] || fail "the retried start ended with status $status"
grep -Eq '^krel-first-frame [0-9]+$' "$work/retry.out" || fail "no first frame after the display refused once"
[ "$(grep -c "Couldn't open X11 display" "$log")" = 1 ] || fail "the display was not refused once"
[ "$(grep -c "Trying the display again" "$log")" = 1 ] || fail "the start was not tried again once"
[ -s "$work/retry.err" ] && fail "a retried start that worked said something on stderr"

# No OpenGL driver for the display (Mesa finds none, and the server refuses
# the indirect context it falls back to): Xlib ends the process on the X
# error, and the last line still says why.
(cd "$root" && LIBGL_DRIVERS_PATH="$work/no-drivers" XDG_DATA_HOME="$work/nogl-home" \
    timeout "$wait_limit" "$program" >"$work/nogl.out" 2>"$work/nogl.err")
status=$?
[ "$status" -eq 1 ] || fail "without an OpenGL driver: status $status"
[ "$(grep -c '^krel: ' "$work/nogl.err")" = 1 ] || fail "without an OpenGL driver: not one line from the program"
tail -n 1 "$work/nogl.err" | grep -q "^krel: the display refused the 800x600 full-screen OpenGL window (the X error above): the game needs an OpenGL driver (on Debian: libgl1-mesa-dri) (details in $work/nogl-home/Hollerwick/zuvuvoduded/kmlog.txt)$" ||
    fail "without an OpenGL driver, stderr ends with '$(tail -n 1 "$work/nogl.err" | cat -v)'"
# The X error that Xlib wrote on stderr is in the log too, before the line
# that refers to it.
nogl_log="$work/nogl-home/Hollerwick/zuvuvoduded/kmlog.txt"
x_error=$(grep -n "ERROR! X error: .*; failed request [0-9]*\.[0-9]*" "$nogl_log" | head -n 1 | cut -d: -f1)
stopping=$(grep -n "Stopping: the display refused" "$nogl_log" | head -n 1 | cut -d: -f1)
[ -n "$x_error" ] || { log=$nogl_log; fail "without an OpenGL driver, the X error is not in the log"; }
[ -n "$stopping" ] && [ "$x_error" -lt "$stopping" ] ||
    { log=$nogl_log; fail "without an OpenGL driver, the log does not say why after the X error"; }

# A resource root of our own: the build's pictures and sounds, a tiny level.
[ -d "$root/Textures" ] || fail "no pictures below $root"
mkdir -p "$work/root/Levels"
ln -s "$root/Textures" "$work/root/Textures"
ln -s "$root/Audio" "$work/root/Audio"
write_small_level "$work/root/Levels/level1-1.xml"
cd "$work/root" || fail "no resource root $work/root"

# Without an options file the game opens full screen: the display then shows
# the 800 by 600 picture in its middle. Screenshots are cut to the picture
# (every one is taken as "import -window root FILE").
screen_offset=""
import() {
    command import "$@" || return 1
    [ -z "$screen_offset" ] || mogrify -crop "800x600+$screen_offset" +repage "${@: -1}"
}
# From the title: the main menu, a new game, chapter page 1, level 1-1 (its
# score box shows; $work/page-corner.png and $work/level-corner.png keep the
# corners of the page and the level), F5: the save screen, shot into $1.
to_the_save_screen() {
    title_to_level_one
    corner "$work/page.png" "$work/page-corner.png"
    corner "$work/level.png" "$work/level-corner.png"
    save_screen "$1"
}
# The same without a log, which would tell the screens: the keys from the
# title to the page go at once (each screen on the way takes its own, in
# turn, and none of them needs a game), the page and the level are told by
# their corners as a run with a log saw them.
to_the_save_screen_without_log() {
    press Return Down Return              # title -> main menu, start game -> chapter page 1
    shot_until "$work/page-nolog.png" corner_is "$work/page-corner.png" || fail "no chapter page"
    press Right Return                    # hover 1-1, start it
    shot_until "$work/level-nolog.png" corner_is "$work/level-corner.png" || fail "no level after the chapter page"
    save_screen "$1"
}
# F5 in the level: the save screen, shot into $1 once its caption stands
# still.
save_screen() {
    if [ -n "$log" ]; then
        press_on level F5
        wait_for_screen save || fail "F5 did not open the save screen (the program shows '$(shown_screen)')"
    else
        press F5
    fi
    shot_until "$1" save_screen_shows || fail "the save screen does not show"
}
save_screen_shows() {
    corner_is_not "$work/level-corner.png" "$1" || return 1
    caption "$1" "$work/caption-first.png"
    sleep 0.5
    import -window root "$work/caption-again.png" 2>/dev/null || return 1
    caption "$work/caption-again.png" "$work/caption-second.png"
    same_picture "$work/caption-first.png" "$work/caption-second.png"
}
# Esc on the save screen: back to the level.
back_to_the_level() {
    press Escape
    if [ -n "$log" ]; then
        wait_for_screen level || fail "Esc did not return to the level (the program shows '$(shown_screen)')"
    fi
    shot_until "$work/back.png" corner_is "$work/level-corner.png" || fail "Esc did not return to the level"
}
# The caption above the slots: 512 by 32 units at (0, 110), seen at 800/1024.
caption() {
    convert "$1" -crop 380x18+210+205 +repage "$2" || fail "cannot cut $1"
}

# ---- No sound device; left-overs of cut saves; a log that is a link --------------

export SDL_AUDIODRIVER=nosuchdevice
data="$work/data-home/Hollerwick/zuvuvoduded"
mkdir -p "$data"
printf '0 1 1 1 \n' >"$data/config.dat"
leftovers="save1.dat.tmp-Ab12Cd save_index.txt.tmp-x1y2z3 scores.dat.tmp-QQQQQQ config.dat.tmp-000000 .write-test.tmp-abcdef"
for name in $leftovers; do printf 'cut' >"$data/$name"; done
printf 'theirs' >"$data/notes.txt.tmp-Ab12Cd"
printf 'not the game'"'"'s\n' >"$work/elsewhere.txt"
ln -s "$work/elsewhere.txt" "$data/kmlog.txt"
log="$data/kmlog.txt"
XDG_DATA_HOME="$work/data-home" "$program" >"$work/sound.out" 2>"$work/sound.err" &
game_pid=$!
wait_for_log "Initialized." || fail "the program did not start"
[ -L "$log" ] && fail "the log is still a link"
[ "$(cat "$work/elsewhere.txt")" = "not the game's" ] || fail "the file the log's link named was written"
for name in $leftovers; do
    [ -e "$data/$name" ] && fail "the left-over $name is still there"
done
[ "$(cat "$data/notes.txt.tmp-Ab12Cd")" = "theirs" ] || fail "a file that is not the game's was touched"
grep -q "Removed the temporary file of a write that did not finish: $data/save1.dat.tmp-Ab12Cd" "$log" ||
    fail "no log line for a removed left-over"
grep -q "Replaced a symbolic link with a new log file: $log" "$log" || fail "no log line for the replaced link"

# The menus: the pointer over every button of the main menu, up and down
# for several seconds, and the keys.
wait_for_window
press_on title Return                 # -> main menu
wait_for_screen "main menu" || fail "the main menu did not show (the program shows '$(shown_screen)')"
for _ in $(seq 4); do
    for y in $(seq 120 20 560) $(seq 560 -20 120); do
        xdotool mousemove 400 "$y"
        sleep 0.03
    done
done
xdotool mousemove 5 5
press Down Down Down Up Up Up Down Up
press Escape                          # quit
wait_for_end
# What the menus wrote: the lines after the main menu showed, before the
# end's first (the scores written).
menu_lines=$(sed -n '/ : Screen: main menu$/,/ : Writing high scores to: /p' "$log" | wc -l)
[ "$menu_lines" -ge 2 ] || fail "the log does not hold the main menu and the end"
[ $((menu_lines - 2)) -le 2 ] || fail "the menus without sound wrote $((menu_lines - 2)) log lines"
# Before the end, the log is a few lines besides the two screens shown.
before_end=$(sed -n '/ : Writing high scores to: /q;/ : Screen: /d;p' "$log" | wc -l)
[ "$before_end" -le 25 ] || fail "the log holds $before_end lines besides the screens before the end"
[ "$(grep -c "No sound device, the game plays silent: " "$log")" = 1 ] || fail "not one line about the sound"
# SDL's own reason, from when its audio found no driver of that name.
grep -Eq "No sound device, the game plays silent: (No available audio device|nosuchdevice not available)$" "$log" ||
    fail "the line about the sound does not give SDL's reason"
grep -Eq "Failed to read sound|Failed to instantiate|Failed to load" "$log" && fail "sounds that cannot play are logged"

# The same game again, with sound off as the suite has it: the save screen
# asks for a slot; the data folder then gives way to a file, and the same
# screen says that no game can be saved there.
export SDL_AUDIODRIVER=dummy
XDG_DATA_HOME="$work/data-home" "$program" >"$work/later.out" 2>"$work/later.err" &
game_pid=$!
wait_for_window
to_the_save_screen "$work/save-writable.png"
back_to_the_level
mv "$data" "$data.moved"
printf 'x' >"$data"
log="$data.moved/kmlog.txt"
save_screen "$work/save-later.png"
grep -q "No game can be saved, the user data folder cannot be written: $data (Not a directory)" "$log" ||
    fail "no log line for the folder that cannot be written"
back_to_the_level
press Escape                          # -> main menu
press_on "main menu" Escape           # quit
wait_for_end
grep -q "cannot write in the data folder" "$work/later.err" && fail "the folder was found unwritable at start"

# ---- A data folder that is a file from the start ---------------------------------

printf 'x' >"$work/a-file"
log=""
screen_offset="112+84"
XDG_DATA_HOME="$work/a-file" "$program" >"$work/file.out" 2>"$work/file.err" &
game_pid=$!
wait_for_window
to_the_save_screen_without_log "$work/save-file.png"
back_to_the_level
press Escape Escape                   # -> main menu (at once, as the save screen's Esc did), quit
wait_for_end
folder="$work/a-file/Hollerwick/zuvuvoduded"
[ "$(grep -c "krel: cannot write in the data folder $folder (Not a directory): options, scores and saved games will not be kept" "$work/file.err")" = 1 ] ||
    fail "not one line about the data folder on stderr"
[ "$(grep -c "^krel: " "$work/file.err")" = 1 ] || fail "more than one line from the program on stderr"
[ "$(cat "$work/a-file")" = "x" ] || fail "the file in the data folder's place was written"

# The caption: the same when the folder went during the run and when it was
# a file from the start; not the one that asks for a slot.
caption "$work/save-writable.png" "$work/caption-writable.png"
caption "$work/save-later.png" "$work/caption-later.png"
caption "$work/save-file.png" "$work/caption-file.png"
same_picture "$work/caption-later.png" "$work/caption-file.png" ||
    fail "the save screen's caption differs between the two folders that cannot be written"
same_picture "$work/caption-writable.png" "$work/caption-file.png" &&
    fail "the save screen asks for a slot in a folder that cannot be written"
colours=$(identify -format '%k' "$work/caption-file.png" 2>/dev/null || echo 0)
[ "$colours" -gt 8 ] || fail "the caption looks empty ($colours colours)"
echo "start errors test passed"
