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
printf 'route.level9-9.30\nroute.level9-9.17\nroute.level9-9.5\n' >"$dir/tests.txt"
printf '# a comment\nlevel9-9 17   # a note\n\n' >"$dir/levels/routes/not-yet-passing.txt"
out=$("$routeplay" --cover "$dir/levels" --tests "$dir/tests.txt" 2>&1) || fail "a good folder: $out"
grep -q "1 levels, 1 routes, 0 routes missing, 1 replays not yet passing (not-yet-passing.txt), 0 replays missing" \
    <<<"$out" || fail "good folder: $out"

printf 'route.level9-9.30\nroute.level9-9.5\n' >"$dir/short.txt"
if out=$("$routeplay" --cover "$dir/levels" --tests "$dir/short.txt" 2>&1); then
    fail "a route without its 17 ms replay passed: $out"
fi
grep -q "level9-9.route: not replayed at 17 ms (no test route.level9-9.17)" <<<"$out" || fail "no 17: $out"

printf 'level9-9 17\nlevel9-8 5\nlevel9-9 10\nlevel9-9 17\nlevel9-9\n' >"$dir/levels/routes/not-yet-passing.txt"
if out=$("$routeplay" --cover "$dir/levels" --tests "$dir/tests.txt" 2>&1); then
    fail "a bad list passed: $out"
fi
for says in ":2: no route level9-8.route" ":3: routes are replayed at 30, 17 and 5 ms, not 10" \
    ":4: level9-9 at 17 ms is listed twice" ":5: a line is a route's name and a step"; do
    grep -qF "$says" <<<"$out" || fail "missing '$says' in: $out"
done

[ $status -eq 0 ] && echo "routeplay runs"
exit $status
