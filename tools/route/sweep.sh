#!/usr/bin/env bash
# Replays every route at every steady frame step from 1 to 30 ms and in
# uneven rhythms (16-17, 6-8, 1-5, 2-30, 1-30 and 20-30 ms) with several seeds
# each, on the optimised build, and prints a table of how many replays ended
# as their route expects, then every replay that did not. Not part of
# ./test.sh, which replays a few of these (tests/tools/CMakeLists.txt).
#   tools/route/sweep.sh                      every route, 6 seeds a rhythm
#   tools/route/sweep.sh --seeds 10 ROUTE...  these routes, 10 seeds
#   tools/route/sweep.sh --seeds-from 101 --rhythms "6-8 20-30" --no-steady
#                                             seeds 101 on, only these rhythms
# KREL_SWEEP_JOBS=4 plays at most 4 replays at a time (all cores when unset),
# for a shared machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
seeds=6
from=1
ranges="16-17 6-8 1-5 2-30 1-30 20-30"
steady=1
routes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seeds) seeds=$2; shift 2 ;;
        --seeds-from) from=$2; shift 2 ;;
        --rhythms) ranges=$2; shift 2 ;;
        --no-steady) steady=0; shift ;;
        -*) echo "usage: $0 [--seeds N] [--seeds-from N] [--rhythms \"LO-HI ...\"] [--no-steady] [ROUTE...]" >&2
            exit 2 ;;
        *) routes+=("$(realpath "$1")"); shift ;;
    esac
done
if [ ${#routes[@]} -eq 0 ]; then
    routes=("$here"/data/levels/routes/*.route)
fi
"$here/tools/setup.sh" release >/dev/null
build="$here/build/release"
routeplay="$build/tools/route/routeplay"
export SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d /tmp/krel-sweep-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# One job a rhythm: "steady MS" or "LO-HI SEED".
jobs="$scratch/jobs"
: >"$jobs"
if [ "$steady" = 1 ]; then
    for ((ms = 1; ms <= 30; ms++)); do
        echo "--step $ms" >>"$jobs"
    done
fi
to=$((from + seeds - 1))
for range in $ranges; do
    for ((seed = from; seed <= to; seed++)); do
        echo "--jitter $range --seed $seed" >>"$jobs"
    done
done
export routeplay build scratch
printf '%s\n' "${routes[@]}" >"$scratch/routes"
# Each line of a job's output: "ROUTE at RHYTHM: ... as expected" or
# "...: FAILED, ...".
xargs -P "${KREL_SWEEP_JOBS:-$(nproc)}" -I{} -d '\n' sh -c \
    'out="$scratch/$(echo "{}" | tr " -" "__").out"; xargs -d "\n" "$routeplay" --root "$build/" {} <"$scratch/routes" >"$out" 2>&1 || true' \
    <"$jobs"
cat "$scratch"/*.out >"$scratch/all"

echo "| rhythm | replays | end as expected | not as expected |"
echo "|---|---|---|---|"
# Failures grouped by route: "level2-3 (1, 2, 17 ms)" or "level2-3 (seeds 1, 4)".
line() {
    local name=$1 pattern=$2
    local all ok bad
    all=$(grep -cE " at ${pattern}: " "$scratch/all" || true)
    ok=$(grep -E " at ${pattern}: " "$scratch/all" | grep -c ': as expected$' || true)
    bad=$(grep -E " at ${pattern}: " "$scratch/all" | grep -v ': as expected$' |
        sed -E 's|.*/([^/]*)\.route at ([^:]*):.*|\1\t\2|' | sort -V |
        awk -F '\t' '
            { split($2, w, " ")
              if ($2 ~ /seed/) { key = "seeds"; v = w[4] } else { key = "ms"; v = w[1] }
              if (!($1 in kind)) { order[++n] = $1; kind[$1] = key; seen[$1] = v }
              else seen[$1] = seen[$1] ", " v }
            END { for (i = 1; i <= n; i++) {
                      r = order[i]
                      text = kind[r] == "ms" ? seen[r] " ms" : "seeds " seen[r]
                      printf "%s%s (%s)", (i > 1 ? ", " : ""), r, text } }' || true)
    echo "| $name | $all | $ok | ${bad:--} |"
}
if [ "$steady" = 1 ]; then
    line "steady, every step 1-30 ms" "([0-9]+) ms"
fi
for range in $ranges; do
    line "$range ms, seeds $from to $to" "${range} ms, seed [0-9]+"
done
