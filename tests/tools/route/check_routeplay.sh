#!/usr/bin/env bash
# Runs routeplay as CI does: a replay at another step, a replay listed as not
# yet passing (it passes while the route fails, fails once the route passes),
# and the cover check's list and replay steps, on a folder of its own.
#   check_routeplay.sh <routeplay> <build folder> <a route that passes> <a route that does not>
set -uo pipefail
routeplay=$1
build=$2/
passing=$3
failing=$4
status=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL: $*"
    status=1
}

# The frame step: 1 to 30 ms.
for bad in 0 31 x 5ms; do
    "$routeplay" --root "$build" --step "$bad" "$passing" >/dev/null 2>&1
    [ $? -eq 2 ] || fail "--step $bad was taken"
done
out=$("$routeplay" --root "$build" --step 17 "$passing") || fail "the passing route failed at 17 ms: $out"
grep -q " at 17 ms: exit 1 at frame [0-9]* ([0-9]* ms), 0 deaths: as expected$" <<<"$out" || fail "17 ms: $out"

# Uneven frames: LO-HI within 1 to 30, a whole seed; not with --step.
for bad in 0-5 5-31 7-3 5 x-y 2-30ms; do
    "$routeplay" --root "$build" --jitter "$bad" "$passing" >/dev/null 2>&1
    [ $? -eq 2 ] || fail "--jitter $bad was taken"
done
for bad in -1 x 1.5 ''; do
    "$routeplay" --root "$build" --jitter 2-30 --seed "$bad" "$passing" >/dev/null 2>&1
    [ $? -eq 2 ] || fail "--seed '$bad' was taken"
done
"$routeplay" --root "$build" --step 17 --jitter 2-30 "$passing" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--step with --jitter was taken"
out=$("$routeplay" --root "$build" --jitter 2-30 --seed 7 "$passing") || fail "the passing route failed at 2-30 ms: $out"
grep -q " at 2-30 ms, seed 7: exit 1 at frame [0-9]* ([0-9]* ms), 0 deaths: as expected$" <<<"$out" ||
    fail "2-30 ms: $out"
again=$("$routeplay" --root "$build" --jitter 2-30 --seed 7 "$passing")
[ "$out" = "$again" ] || fail "one seed, two plays: $out / $again"
other=$("$routeplay" --root "$build" --jitter 2-30 --seed 8 "$passing")
[ "$out" != "$other" ] || fail "two seeds, the same frames: $out"
traced=$("$routeplay" --root "$build" --jitter 16-17 --trace 50 "$passing") || fail "traced: $traced"
grep -q "^frame     50 " <<<"$traced" || fail "no trace line at frame 50: $traced"

# Listed as not yet passing: status 0 while it fails, 1 once it passes.
out=$("$routeplay" --root "$build" --step 5 --expect-failure "$failing") || fail "a failing listed route: $out"
grep -q "not yet passing, as listed in not-yet-passing.txt (expected exit" <<<"$out" || fail "listed: $out"
if out=$("$routeplay" --root "$build" --step 5 --expect-failure "$passing"); then
    fail "a listed route that passes passed: $out"
fi
grep -q "ends as expected now: strike its line from not-yet-passing.txt" <<<"$out" || fail "struck: $out"

# The cover check: one level, its route, the list and the tests the build has.
mkdir -p "$dir/levels/routes"
printf 'exit main at=E\n' >"$dir/levels/level9-9.level"
printf 'level level9-9.xml\n0 press right\n' >"$dir/levels/routes/level9-9.route"
printf 'route.level9-9.%s\n' 30 17 5 16-17 2-30 1-30 >"$dir/tests.txt"
printf '# a comment\nlevel9-9 17   # a note\nlevel9-9 2-30\n\n' >"$dir/levels/routes/not-yet-passing.txt"
out=$("$routeplay" --cover "$dir/levels" --tests "$dir/tests.txt" 2>&1) || fail "a good folder: $out"
grep -q "1 levels, 1 routes, 0 routes missing, 2 replays not yet passing (not-yet-passing.txt), 0 replays missing" \
    <<<"$out" || fail "good folder: $out"

printf 'route.level9-9.%s\n' 30 5 16-17 >"$dir/short.txt"
if out=$("$routeplay" --cover "$dir/levels" --tests "$dir/short.txt" 2>&1); then
    fail "a route without its 17 ms replay passed: $out"
fi
grep -q "level9-9.route: not replayed at 17 ms (no test route.level9-9.17)" <<<"$out" || fail "no 17: $out"
grep -q "level9-9.route: not replayed at 2-30 ms (no test route.level9-9.2-30)" <<<"$out" || fail "no 2-30: $out"
grep -q "level9-9.route: not replayed at 1-30 ms (no test route.level9-9.1-30)" <<<"$out" || fail "no 1-30: $out"

printf 'level9-9 17\nlevel9-8 5\nlevel9-9 10\nlevel9-9 17\nlevel9-9\n' >"$dir/levels/routes/not-yet-passing.txt"
if out=$("$routeplay" --cover "$dir/levels" --tests "$dir/tests.txt" 2>&1); then
    fail "a bad list passed: $out"
fi
for says in ":2: no route level9-8.route" ":3: routes are replayed at 30, 17 and 5 ms and at 16-17, 2-30 and 1-30 ms, not 10" \
    ":4: level9-9 at 17 ms is listed twice" ":5: a line is a route's name and a replay"; do
    grep -qF "$says" <<<"$out" || fail "missing '$says' in: $out"
done

[ $status -eq 0 ] && echo "routeplay runs"
exit $status
