# Sourced by the whole-program tests of the grabs another program holds
# (pointer_grab.sh, keyboard_grab.sh), after game-script.sh. Needs
# $hold_pointer (the hold_pointer program). Gives:
#   hold [--pointer|--keyboard|--both]   another program takes that grab and
#                                        keeps it until let_go
#   let_go                               it lets go and ends
#   is_held --pointer|--keyboard         whether a program holds that grab
#                                        (the game in full screen does; in a
#                                        window it must not)
#   data_home <name> <config.dat>        a data home of its own, its options
#                                        as given (kept in
#                                        $work/<name>-config-before.dat)
#   start_game <name>                    the program, outputs <name>.out/.err
#   config_says / config_is <text> <when>  what config.dat holds
#   no_errors <name>                     nothing on stderr, no error logged
#   corner_colours <shot>                the colours of the screen's top left
#                                        corner: many where a window lies
#                                        there, one (black) round a
#                                        full-screen picture in the middle

holder_pid=""
holder_shell=""
cleanup_more() {
    if [ -n "$holder_pid" ]; then kill "$holder_pid" 2>/dev/null; fi
    if declare -F cleanup_grab_script_more >/dev/null; then cleanup_grab_script_more; fi
}
# The holder's id and, once it ends, its exit status go into files of their
# own (a bare id may name another process by the time it is asked about on a
# busy machine).
hold() {
    rm -f "$work/holder.pid" "$work/holder.status"
    (
        "$hold_pointer" "$@" >"$work/holder.out" 2>"$work/holder.err" &
        echo $! >"$work/holder.pid"
        wait $!
        echo $? >"$work/holder.status"
    ) &
    holder_shell=$!
    within "$wait_limit" holder_answered
    holder_pid=$(cat "$work/holder.pid" 2>/dev/null)
    grep -qx held "$work/holder.out" 2>/dev/null && return 0
    local status=running
    [ -s "$work/holder.status" ] && status="ended with status $(cat "$work/holder.status")"
    fail "hold_pointer ${*:---pointer} did not take its grab ($status): $(cat "$work/holder.err")"
}
holder_answered() {
    [ -s "$work/holder.pid" ] && { grep -qx held "$work/holder.out" 2>/dev/null || [ -s "$work/holder.status" ]; }
}
let_go() {
    kill "$holder_pid"
    wait "$holder_shell" 2>/dev/null
    holder_pid=""
    holder_shell=""
}
is_held() {
    "$hold_pointer" "$1" --try
    case $? in
        0) return 1 ;;
        3) return 0 ;;
        *) fail "hold_pointer $1 --try could not ask the display" ;;
    esac
}
data_home() {
    export XDG_DATA_HOME="$work/$1-home"
    data="$XDG_DATA_HOME/Hollerwick/zuvuvoduded"
    log="$data/kmlog.txt"
    mkdir -p "$data"
    printf '%s\n' "$2" >"$data/config.dat"
    cp "$data/config.dat" "$work/$1-config-before.dat"
}
start_game() {
    "$program" >"$work/$1.out" 2>"$work/$1.err" &
    game_pid=$!
}
config_says() { [ "$(cat "$data/config.dat")" = "$1" ]; }
config_is() {
    config_says "$1" || fail "$2: config.dat is '$(cat "$data/config.dat")', not '$1'"
}
no_errors() {
    grep -q "^krel: " "$work/$1.err" && fail "$1: the game said something on stderr: $(grep '^krel: ' "$work/$1.err")"
    grep -v "Failed to set video mode" "$log" | grep -q "ERROR!" && fail "$1: the game logged an error"
    return 0
}
corner_colours() {
    convert "$1" -crop 100x80+0+0 +repage -format '%k' info: 2>/dev/null || echo 0
}
