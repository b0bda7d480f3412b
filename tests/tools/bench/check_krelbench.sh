#!/usr/bin/env bash
# Smoke test of the benchmark program: each headless measurement runs once on
# the checked build's levels and says what it measured. Nothing is timed
# here; the values are not looked at.
#   check_krelbench.sh KRELBENCH BUILD_FOLDER ROUTE
set -euo pipefail
bench=$1
build=$2/
route=$3
fail() { echo "FAILED: $*" >&2; exit 1; }

out=$("$bench" load --root "$build")
grep -q '^load_ms sample.xml [0-9.]*$' <<<"$out" || fail "load: $out"

out=$("$bench" largest --root "$build" "$route")
[ "$out" = "$route" ] || fail "largest: $out"

out=$("$bench" update --root "$build" --frames 30 "$route")
grep -q '^frames 30$' <<<"$out" || fail "update: $out"
grep -q '^update_median_us [0-9.]*$' <<<"$out" || fail "update: $out"
grep -q '^update_p99_us [0-9.]*$' <<<"$out" || fail "update: $out"

# A route that does not end as it expects is reported, with status 1.
if out=$("$bench" update --root "$build" "$route"); then
    fail "a route without its exit passed: $out"
fi
grep -q '^route_verdict expected exit 1' <<<"$out" || fail "verdict: $out"

out=$("$bench" evenness)
for hz in 60 144; do
    grep -q "^evenness_${hz}hz_px [0-9.]*$" <<<"$out" || fail "evenness: $out"
    grep -q "^evenness_${hz}hz_camera_px [0-9.]*$" <<<"$out" || fail "evenness: $out"
done
[ "$(grep -c '^evenness_step ' <<<"$out")" -eq 12 ] || fail "evenness steps: $out"
echo "krelbench runs"
