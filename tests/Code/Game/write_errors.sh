#!/usr/bin/env bash
# The real program where its files cannot be written, as a player meets it:
#  - a full disk (a small tmpfs, filled up): the log says once on stderr that
#    it cannot be written; once space is freed the lines held back and the
#    following ones reach kmlog.txt, with a line about the gap;
#  - a folder, and a named pipe (nobody reading it, or someone reading it),
#    in the log's place: one line on stderr, the game starts and plays to its
#    first frame without waiting on the pipe, and what is there stays as it
#    was;
#  - the data folder on a read-only mount: stderr says so with the real
#    cause ("Read-only file system").
# Mounting needs root (CI) or a user namespace: the script runs itself in a
# mount namespace of its own, so no mount outlives it; without one, the
# full disk and the read-only mount are skipped with a line that says so.
#   write_errors.sh <krel program> <resource root (the build folder)>
set -uo pipefail
program=$1
root=$2

if [ -z "${KREL_OWN_MOUNTS:-}" ]; then
    for how in "-m" "-r -m"; do
        # shellcheck disable=SC2086
        if unshare $how --propagation private true 2>/dev/null; then
            KREL_OWN_MOUNTS=1 exec unshare $how --propagation private "$0" "$@"
        fi
    done
    echo "no mount namespace: the full disk and the read-only mount are skipped"
    export KREL_OWN_MOUNTS=none
fi

. "$(dirname "$0")/../../game-script.sh"
reader_pid=""
cleanup_more() {
    if [ -n "$reader_pid" ] && kill -0 "$reader_pid" 2>/dev/null; then kill "$reader_pid"; fi
    for mount in "$work/full" "$work/ro"; do
        mountpoint -q "$mount" 2>/dev/null && umount "$mount"
    done
}

game_drivers
cd "$root" || fail "no resource root $root"

start_own_display -noreset || fail "no display of our own"

# first_frame <name> <data home>: the program to its first frame (it quits
# then), outputs in $work/<name>.out and .err; fails unless it got there.
first_frame() {
    (XDG_DATA_HOME="$2" KREL_BENCH_FIRST_FRAME=1 timeout "$wait_limit" "$program" >"$work/$1.out" 2>"$work/$1.err")
    local status=$?
    [ "$status" -eq 0 ] || fail "$1: status $status"
    grep -Eq '^krel-first-frame [0-9]+$' "$work/$1.out" || fail "$1: no first frame"
}

# ---- A folder, a named pipe in the log's place --------------------------------------

data="$work/folder-home/Hollerwick/zuvuvoduded"
mkdir -p "$data/kmlog.txt"
printf 'theirs' >"$data/kmlog.txt/notes"
first_frame folder "$work/folder-home"
[ "$(grep -c '^krel: ' "$work/folder.err")" = 1 ] || fail "folder: not one line on stderr"
grep -qxF "krel: cannot open the log $data/kmlog.txt (a folder is in its place): the game runs without a log" \
    "$work/folder.err" || fail "folder: stderr says '$(grep '^krel: ' "$work/folder.err")'"
[ "$(ls "$data/kmlog.txt")" = notes ] && [ "$(cat "$data/kmlog.txt/notes")" = theirs ] ||
    fail "folder: the folder in the log's place was changed"

# The reader waits in its open of the pipe for a writer.
reader_waits() {
    [ "$(cat "/proc/$reader_pid/wchan" 2>/dev/null)" = wait_for_partner ] && return 0
    case "$(cat "/proc/$reader_pid/syscall" 2>/dev/null)" in
        "257 "*) return 0 ;;   # openat
    esac
    return 1
}
for reader in none someone; do
    home="$work/pipe-$reader-home"
    data="$home/Hollerwick/zuvuvoduded"
    mkdir -p "$data"
    mkfifo "$data/kmlog.txt"
    reader_pid=""
    if [ "$reader" = someone ]; then
        cat "$data/kmlog.txt" >"$work/pipe-read.txt" &
        reader_pid=$!
        within "$wait_limit" reader_waits || fail "the reader did not open the pipe"
    fi
    first_frame "pipe-$reader" "$home"
    [ "$(grep -c '^krel: ' "$work/pipe-$reader.err")" = 1 ] || fail "pipe, $reader reading: not one line on stderr"
    grep -qxF "krel: cannot open the log $data/kmlog.txt (a named pipe is in its place): the game runs without a log" \
        "$work/pipe-$reader.err" || fail "pipe, $reader reading: stderr says '$(grep '^krel: ' "$work/pipe-$reader.err")'"
    [ -p "$data/kmlog.txt" ] || fail "pipe, $reader reading: the pipe was replaced"
    if [ -n "$reader_pid" ]; then
        kill "$reader_pid" 2>/dev/null
        wait "$reader_pid" 2>/dev/null
        reader_pid=""
        [ -s "$work/pipe-read.txt" ] && fail "the game wrote into the pipe: $(head -c 200 "$work/pipe-read.txt")"
    fi
done

if [ "$KREL_OWN_MOUNTS" = none ]; then
    echo "write errors test passed (without the mounts)"
    exit 0
fi

# ---- The data folder on a read-only mount ---------------------------------------

mkdir -p "$work/ro"
mount -t tmpfs -o size=64k tmpfs "$work/ro" || fail "cannot mount a tmpfs"
mount -o remount,ro "$work/ro" || fail "cannot make the tmpfs read-only"
first_frame read-only "$work/ro"
folder="$work/ro/Hollerwick/zuvuvoduded"
[ "$(grep -c '^krel: ' "$work/read-only.err")" = 1 ] || fail "read-only: not one line on stderr"
grep -qxF "krel: cannot write in the data folder $folder (Read-only file system): options, scores and saved games will not be kept, and there is no log" \
    "$work/read-only.err" || fail "read-only: stderr says '$(grep '^krel: ' "$work/read-only.err")'"
umount "$work/ro"

# ---- A full disk, then space freed ------------------------------------------------

mkdir -p "$work/full"
mount -t tmpfs -o size=512k tmpfs "$work/full" || fail "cannot mount a tmpfs"
data="$work/full/Hollerwick/zuvuvoduded"
log="$data/kmlog.txt"
mkdir -p "$data"
printf '0 1 1 1 \n' >"$data/config.dat"
dd if=/dev/zero of="$work/full/filler" bs=4k >/dev/null 2>&1
printf 'x' 2>/dev/null >"$work/full/probe" && [ -s "$work/full/probe" ] && fail "the tmpfs is not full"
rm -f "$work/full/probe"
XDG_DATA_HOME="$work/full" "$program" >"$work/full.out" 2>"$work/full.err" &
game_pid=$!
# The window shows while the start-up has a good deal left to do (and to
# log): the disk is freed then.
within "$wait_limit" find_window && [ -n "$window" ] || fail "full disk: no window"
kill -0 "$game_pid" 2>/dev/null || fail "full disk: the game ended"
[ -s "$log" ] && fail "full disk: something was written into the log"
[ "$(grep -c '^krel: ' "$work/full.err")" = 1 ] || fail "full disk: not one line on stderr"
grep -qxF "krel: cannot write the log $log (No space left on device); it is written again once it can be" \
    "$work/full.err" || fail "full disk: stderr says '$(grep '^krel: ' "$work/full.err")'"
rm "$work/full/filler"
# The lines held back reach the file with the next line the game logs: when
# the start-up has logged all it had before the space came back (a slow
# machine), that is the first line the keys below bring: the log cannot
# tell yet that the title shows. It needs not: the title is the first screen
# and takes the first key whenever it comes (keys wait in the window's
# queue until the start-up is done).
wait_for_window
press Return                          # title -> main menu
press_on "main menu" Down Down Down Return   # start game, resume, options -> options screen
press_on options Escape               # leave: options written, main menu
wait_for_log "Writing options to: $data/config.dat" || fail "full disk: the log does not go on once space is freed"
head -n 1 "$log" | grep -q "Krel Morvish: Nightvane! version" || fail "full disk: the log's first lines were lost"
grep -q "Initialized." "$log" || fail "full disk: the start-up's lines were lost"
grep -q "The log could not be written for a while (No space left on device)" "$log" ||
    fail "full disk: no line about the gap"
press_on "main menu" Escape           # quit
wait_for_exit "on Esc in the main menu (full disk)"
[ "$status" -eq 0 ] || fail "full disk: the game ended with status $status"
[ "$(grep -c '^krel: ' "$work/full.err")" = 1 ] || fail "full disk: more than one line on stderr"
echo "write errors test passed"
