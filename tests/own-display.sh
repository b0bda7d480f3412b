# Sourced by the scripts that run the real program under an Xvfb of their
# own (so that no other test's window takes the keyboard), with the checks
# of the screen they share; the whole-program tests get it through
# game-script.sh. Needs $work (a scratch folder) and, for the checks, a fail
# function. The window lies at the top left of the screen.

# start_own_display [Xvfb options...]: a 1024x768 display (own_screen, when
# set, gives another screen, as 640x480x24) on a free number; sets xvfb_pid
# (the caller kills it) and DISPLAY, and waits until the display answers.
# Returns 1, with a line on stderr, when it does not.
start_own_display() {
    local number=""
    exec 3<>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${own_screen:-1024x768x24}" -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        number=$(head -n1 "$work/display" 2>/dev/null || true)
        [ -n "$number" ] && break
        sleep 0.1
    done
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "display $DISPLAY does not answer" >&2
    return 1
}

same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]
}
# The corner of the view where the score box shows in a level.
corner() {
    convert "$1" -crop 160x80+20+10 +repage "$2" || fail "cannot cut $1"
}
corner_is() {
    corner "$2" "$work/corner.png"
    same_picture "$1" "$work/corner.png"
}
corner_is_not() { ! corner_is "$1" "$2"; }
# Screenshots into $1 until the test given after it holds for the picture
# ("<test> <picture>"); false after 30 s. The program may be slow to react
# (a new game builds six pages), and keys wait in the queue meanwhile.
shot_until() {
    local file=$1
    shift
    for _ in $(seq 60); do
        if import -window root "$file" 2>/dev/null && "$@" "$file"; then
            return 0
        fi
        sleep 0.5
    done
    return 1
}
# Not a menu any more (the menu frame's gold corner, kept by the caller in
# $work/menu-ornament.png, has gone) and the view stands still: the program
# is drawing again after building the game.
away_from_the_menu() {
    convert "$1" -crop 16x10+12+12 +repage "$work/ornament.png" || fail "cannot cut $1"
    same_picture "$work/menu-ornament.png" "$work/ornament.png" && return 1
    sleep 0.3
    import -window root "$work/again.png" 2>/dev/null && same_picture "$1" "$work/again.png"
}
# From the title into level 1-1 by the keys: the main menu (shot into
# $work/menu.png, its gold corner kept in $work/menu-ornament.png), a new
# game, chapter page 1 (its corner in $work/page-corner.png), level 1-1
# started from it; $work/level.png is a shot of the level once it shows.
title_to_level_one() {
    press Return                   # title -> main menu
    press Down                     # hover: start game
    sleep 0.5
    import -window root "$work/menu.png" || fail "no screenshot of the menu"
    convert "$work/menu.png" -crop 16x10+12+12 +repage "$work/menu-ornament.png" || fail "cannot cut the menu"
    press Return                   # start game -> chapter page 1
    shot_until "$work/page.png" away_from_the_menu || fail "no chapter page"
    corner "$work/page.png" "$work/page-corner.png"
    press Right Return             # hover 1-1, start it
    shot_until "$work/level.png" corner_is_not "$work/page-corner.png" || fail "no level after the chapter page"
    sleep 1
    import -window root "$work/level.png" || fail "no screenshot of the level"
}
