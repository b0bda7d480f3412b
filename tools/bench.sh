#!/usr/bin/env bash
# The game's benchmarks on the optimised build (build/release, what ./play.sh
# runs): builds it if needed, runs each measurement several times under Xvfb
# and prints one table of medians with their spread and budgets.
# docs/benchmarks.md says what each figure means.
#   tools/bench.sh            5 runs of each figure
#   tools/bench.sh --runs 9   more runs
#   tools/bench.sh --route data/levels/routes/level1-5.route   another route
#   tools/bench.sh --root DIR   levels and pictures of another resource root
#                               (a build folder); the programs stay the release build's
#   tools/bench.sh --against BUILD   the level loads of another release build
#                               folder too (its own measuring program, levels and
#                               pictures), run in turn with this one's: side by side
# Not part of ./test.sh: nothing there times anything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=5
route=""
root=""
against=""
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --route) route=$(realpath "$2"); shift 2 ;;
        --root) root=$(realpath "$2")/; shift 2 ;;
        --against) against=$(realpath "$2"); shift 2 ;;
        *) echo "usage: $0 [--runs N] [--route ROUTE] [--root DIR] [--against BUILD]" >&2; exit 2 ;;
    esac
done
if [ "$runs" -lt 1 ]; then runs=1; fi

build="$here/build/release"
if [ -z "${KREL_BENCH_UNDER_XVFB:-}" ]; then
    "$here/tools/setup.sh" release >/dev/null
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
        export KREL_BENCH_UNDER_XVFB=1
        args=(--runs "$runs")
        if [ -n "$route" ]; then args+=(--route "$route"); fi
        if [ -n "$root" ]; then args+=(--root "$root"); fi
        if [ -n "$against" ]; then args+=(--against "$against"); fi
        exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" "$0" "${args[@]}"
    fi
fi

bench="$build/tools/bench/krelbench"
root=${root:-$build/}
export SDL_AUDIODRIVER=dummy
# The game and the measuring programs run as play.sh starts the game.
. "$here/tools/game-env.sh"
# The game's options, scores and log go to a folder of the run's own.
scratch=$(mktemp -d /tmp/krel-bench-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/home"
mkdir -p "$XDG_DATA_HOME"
cd "$build"

# stats VALUES...: "median min max" of the numbers.
stats() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "- - -"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%g %g %g\n", m, v[1], v[NR] }'
}
# value NAME FILE: the value of the line "NAME value".
value() { awk -v n="$1" '$1 == n { $1 = ""; sub(/^ /, ""); print; exit }' "$2"; }

rows=()
# row FIGURE MEDIAN MIN MAX UNIT BUDGET: one line of the table; the budget is
# "<= N", the verdict ok or OVER.
row() {
    local verdict="-"
    if [ "$2" != "-" ] && [ "$6" != "-" ]; then
        verdict=$(awk -v v="$2" -v b="${6#<= }" 'BEGIN { print (v <= b) ? "ok" : "OVER" }')
    fi
    local budget="-"
    if [ "$6" != "-" ]; then budget="$6 $5"; fi
    rows+=("$(printf '%-34s %10s %-5s %21s %12s  %s' "$1" "$2" "$5" "$3 .. $4" "$budget" "$verdict")")
}

echo "Benchmarks of $build, $runs runs each" >&2
loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)

# startups PROGRAM: "median min max" in seconds of the program's start to
# its first frame swapped, over the runs.
startups() {
    local times=()
    for ((i = 0; i < runs; i++)); do
        "$bench" startup --game "$1" >"$scratch/out" 2>/dev/null
        times+=("$(awk '$1 == "startup_ms" { printf "%.4f", $2 / 1000 }' "$scratch/out")")
    done
    stats "${times[@]}"
}
read -r m lo hi < <(startups "$build/krel")
row "start-up to first frame" "$m" "$lo" "$hi" s "<= 0.15"
# The yardstick: an empty window of the same kind, only SDL and OpenGL.
read -r m lo hi < <(startups "$build/tools/bench/krelemptywindow")
row "  an empty window's first frame" "$m" "$lo" "$hi" s -

# Level load: every level once per run; the slowest by its median. With
# --against, the other build's loads run in turn with these (one run of each
# after the other), so that both meet the same load on the machine.
: >"$scratch/loads"
: >"$scratch/againstLoads"
for ((i = 0; i < runs; i++)); do
    "$bench" load --root "$root" --window 2>/dev/null | awk '$1 == "load_ms" { print $2, $3 }' >>"$scratch/loads"
    if [ -n "$against" ]; then
        (cd "$against" && "$against/tools/bench/krelbench" load --root "$against/" --window 2>/dev/null) |
            awk '$1 == "load_ms" { print $2, $3 }' >>"$scratch/againstLoads"
    fi
done
# slowestOf FILE: "level median min max" of the level slowest by its median.
slowestOf() {
    local slowest="" slowMedian=-1 slowLo="" slowHi="" level m lo hi
    for level in $(awk '{ print $1 }' "$1" | sort -u); do
        read -r m lo hi < <(stats $(awk -v l="$level" '$1 == l { print $2 }' "$1"))
        if awk -v a="$m" -v b="$slowMedian" 'BEGIN { exit !(a > b) }'; then
            slowest=$level; slowMedian=$m; slowLo=$lo; slowHi=$hi
        fi
    done
    if [ -n "$slowest" ]; then echo "$slowest $slowMedian $slowLo $slowHi"; else echo "-"; fi
}
read -r slowest slowMedian slowLo slowHi < <(slowestOf "$scratch/loads")
if [ "$slowest" != "-" ]; then
    row "slowest level load ($slowest)" "$slowMedian" "$slowLo" "$slowHi" ms "<= 30"
else
    row "slowest level load (no levels)" - - - ms "<= 30"
fi
if [ -n "$against" ]; then
    # The other build by the folder it was checked out in (BUILD/../..).
    againstName=$(basename "$(dirname "$(dirname "$against")")")
    if [ "$slowest" != "-" ] && grep -q "^$slowest " "$scratch/againstLoads"; then
        read -r m lo hi < <(stats $(awk -v l="$slowest" '$1 == l { print $2 }' "$scratch/againstLoads"))
        row "  the same level, $againstName" "$m" "$lo" "$hi" ms -
    fi
    # Its own slowest level, when that is another one.
    read -r level m lo hi < <(slowestOf "$scratch/againstLoads")
    if [ "$level" != "-" ] && [ "$level" != "$slowest" ]; then
        row "  its slowest ($level)" "$m" "$lo" "$hi" ms "<= 30"
    fi
fi

# The largest level that has a route.
if [ -z "$route" ]; then
    shopt -s nullglob
    routes=("$here"/data/levels/routes/*.route)
    shopt -u nullglob
    if [ ${#routes[@]} -gt 0 ]; then
        route=$("$bench" largest --root "$root" "${routes[@]}" 2>/dev/null || true)
    fi
fi

if [ -n "$route" ]; then
    name=$(basename "$route")
    medians=(); p99s=()
    for ((i = 0; i < runs; i++)); do
        "$bench" update --root "$root" "$route" >"$scratch/out" 2>/dev/null || {
            echo "the route $name did not end as it expects: $(value route_verdict "$scratch/out")" >&2; }
        medians+=("$(value update_median_us "$scratch/out")")
        p99s+=("$(value update_p99_us "$scratch/out")")
    done
    frames=$(value frames "$scratch/out")
    read -r m lo hi < <(stats "${medians[@]}")
    row "map update, median ($name)" "$m" "$lo" "$hi" us "<= 50"
    read -r m lo hi < <(stats "${p99s[@]}")
    row "map update, 99th percentile" "$m" "$lo" "$hi" us "<= 200"

    medians=(); p99s=(); peaks=()
    for ((i = 0; i < runs; i++)); do
        "$bench" frame --root "$root" "$route" >"$scratch/out" 2>/dev/null || true
        medians+=("$(value frame_median_ms "$scratch/out")")
        p99s+=("$(value frame_p99_ms "$scratch/out")")
        peaks+=("$(awk '$1 == "rss_anon_peak_kb" { printf "%.1f", $2 / 1024 }' "$scratch/out")")
    done
    renderer=$(value gl_renderer "$scratch/out")
    glversion=$(value gl_version "$scratch/out")
    read -r m lo hi < <(stats "${medians[@]}")
    row "full frame, median" "$m" "$lo" "$hi" ms "<= 4"
    read -r m lo hi < <(stats "${p99s[@]}")
    row "full frame, 99th percentile" "$m" "$lo" "$hi" ms -
    read -r m lo hi < <(stats "${peaks[@]}")
    row "anonymous memory, peak" "$m" "$lo" "$hi" MB "<= 64"
else
    echo "no level has a route in data/levels/routes: map update, full frame and memory skipped" >&2
fi

# How evenly the hero runs and the view scrolls from one drawn frame to the
# next on 60 and 144 Hz displays, at the world's step (worked out, not timed:
# one run).
"$bench" evenness >"$scratch/even" 2>/dev/null || true
for hz in 60 144; do
    v=$(value "evenness_${hz}hz_camera_px" "$scratch/even")
    row "scroll per drawn frame, ${hz} Hz" "$v" "$v" "$v" px "<= 0.6"
    v=$(value "evenness_${hz}hz_px" "$scratch/even")
    row "hero's move per drawn frame, ${hz} Hz" "$v" "$v" "$v" px "<= 0.5"
done

# The data tool and the level compiler, whole runs into a scratch folder.
data=()
for ((i = 0; i < runs; i++)); do
    rm -rf "$scratch/data"
    mkdir -p "$scratch/data/Levels"
    begin=$(date +%s%N)
    "$build/tools/datagen/krel_datagen" "$scratch/data" >/dev/null
    "$build/tools/levelc/levelc" --out "$scratch/data/Levels" "$here"/data/levels/*.level >/dev/null
    end=$(date +%s%N)
    data+=("$(awk -v b="$begin" -v e="$end" 'BEGIN { printf "%.3f", (e - b) / 1e9 }')")
done
read -r m lo hi < <(stats "${data[@]}")
row "data tool + level compiler" "$m" "$lo" "$hi" s "<= 10"

echo
echo "Machine: $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo "Load average: $loadBefore at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end (timings grow with it)"
if [ -n "${renderer:-}" ]; then
    echo "OpenGL: $renderer, $glversion"
fi
if [ -n "$route" ]; then
    echo "Route: $name (${frames:-?} frames)"
fi
echo
printf '%-34s %10s %-5s %21s %12s  %s\n' figure median unit "spread (min .. max)" budget ""
printf '%s\n' "${rows[@]}"
