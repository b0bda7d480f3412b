#!/usr/bin/env bash
# Runs levelcheck on a good level (status 0, a report of each map), on a
# broken one (status 1, the failing line), on one our rules reject
# though the game reads it (no gravity, a map smaller than the view) and on
# one with two maps of one id.
#   check_levelcheck.sh <levelcheck> <fixture folder> <resource root>
set -uo pipefail
checker=$1
fixtures=$2
root=$3
status=0

fail() {
    echo "FAIL: $*"
    status=1
}

expect_in() {
    grep -qF -- "$2" <<<"$1" || fail "missing '$2' in:"$'\n'"$1"
}

out=$("$checker" --root "$root" "$fixtures/good.xml" 2>&1)
code=$?
[ $code -eq 0 ] || fail "good.xml gave status $code"
expect_in "$out" "good.xml: 2 maps, initial map 1, 3 treasures"
expect_in "$out" "map 1: 1600 x 800, gravity 1800"
expect_in "$out" "layers 1, images 3, walls 1, floors 3, ceilings 1, exits 1, platforms 1, switches 1, obstacles 1, hammers 1, hazards 2, doors 1, cut-scenes 1, decor 5"
expect_in "$out" "items by kind: 0 x1, 4 x1, 6 x1, 13 x1"
expect_in "$out" "characters by type: 0 x1, 18 x1"
expect_in "$out" "map 2: 800 x 600, gravity 1800"
expect_in "$out" "items by kind: 1 x1"

out=$("$checker" --root "$root" "$fixtures/broken.xml" 2>&1)
code=$?
[ $code -eq 1 ] || fail "broken.xml gave status $code"
expect_in "$out" "broken.xml:11: error"
expect_in "$out" "Bad value: </WAYPOINTS>"
expect_in "$out" "Failed to read platform"

out=$("$checker" --root "$root" "$fixtures/nogravity.xml" "$fixtures/good.xml" 2>&1)
code=$?
[ $code -eq 1 ] || fail "nogravity.xml gave status $code"
expect_in "$out" "nogravity.xml: error: map 1 has no <GRAVITY>"
expect_in "$out" "nogravity.xml: error: map 1 is smaller than 800 x 600"
expect_in "$out" "good.xml: 2 maps"

# The second map of id 1 is not kept: its records count for no map, also
# when the next map is made where it lay (the address sanitizer is told to
# hand freed memory out again at once, as a plain allocator does).
out=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0" \
    "$checker" --root "$root" "$fixtures/duplicate.xml" 2>&1)
code=$?
[ $code -eq 0 ] || fail "duplicate.xml gave status $code"
expect_in "$out" "duplicate.xml: 2 maps"
expect_in "$out" "characters by type: 0 x1 (made"
expect_in "$out" "characters by type: 8 x1 (made"
grep -qF "7 x" <<<"$out" && fail "the dropped map's characters were counted:"$'\n'"$out"

"$checker" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments should give status 2"
exit $status
