# Sourced by the scripts that run the real program under an Xvfb of their
# own (so that no other test's window takes the keyboard), with the checks
# of the screen they share; the whole-program tests get it through
# game-script.sh. Needs $work (a scratch folder) and, for the checks, a fail
# function. The window lies at the top left of the screen.

# start_own_display [Xvfb options...]: a 1024x768 display (own_screen, when
# set, gives another screen, as 640x480x24) on a free number; sets xvfb_pid
# (the caller kills it) and DISPLAY, and waits until the display answers
# (up to ${wait_limit:-240} s: a busy machine starts Xvfb slowly). Returns 1,
# with a line and the end of Xvfb's output on stderr, when it does not.
start_own_display() {
    local number="" deadline=$((SECONDS + ${wait_limit:-240}))
    # A new file: the number of a display started before (and ended since)
    # must not be read for this one's.
    rm -f "$work/display"
    exec 3<>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${own_screen:-1024x768x24}" -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    until number=$(head -n1 "$work/display" 2>/dev/null) && [ -n "$number" ]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            echo "Xvfb did not start" >&2
            tail -n 5 "$work/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$number"
    until xdpyinfo >/dev/null 2>&1; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            echo "display $DISPLAY does not answer" >&2
            tail -n 5 "$work/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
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
# ("<test> <picture>"); false after ${wait_limit:-240} s. For what only a
# picture tells (the handheld computer's slide, a caption); which screen
# shows is better waited for in the log (wait_for_screen, game-script.sh).
shot_until() {
    local file=$1 deadline=$((SECONDS + ${wait_limit:-240}))
    shift
    until import -window root "$file" 2>/dev/null && "$@" "$file"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.3
    done
}
