#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz and runs one
# target, or all of them, for a number of seconds each.
#   tools/fuzz.sh [target|all] [seconds]      (defaults: all, 60)
# Targets are the folders of tests/fuzz/corpus/; tests/fuzz/<target>.dict,
# when present, is the target's dictionary of tokens. Each run starts from the
# checked-in seeds and keeps what it finds in build/fuzz/corpus/<target>/;
# crashing inputs go to build/fuzz/crashes/<target>/. Add a crash worth
# keeping to the checked-in corpus once it is fixed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-all}
seconds=${2:-60}
build="$here/build/fuzz"
seeds="$here/tests/fuzz/corpus"

missing=()
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed' ||
    missing+=(libclang-rt-14-dev)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$which" = all ]; then
    targets=()
    for folder in "$seeds"/*/; do
        targets+=("$(basename "$folder")")
    done
else
    [ -d "$seeds/$which" ] || { echo "no fuzz target '$which' (see $seeds)" >&2; exit 2; }
    targets=("$which")
fi

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKREL_FUZZ=ON -DKREL_TESTS=OFF
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export SDL_AUDIODRIVER=dummy
root=$here
. "$here/tests/sanitizers.sh"
status=0
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    crashes="$build/crashes/$target"
    mkdir -p "$work" "$crashes"
    echo "== fuzzing $target for $seconds s"
    binary=$(find "$build/tests/fuzz" -maxdepth 1 -name "fuzz_$target" -type f)
    dictionary=()
    if [ -f "$here/tests/fuzz/$target.dict" ]; then
        dictionary=(-dict="$here/tests/fuzz/$target.dict")
    fi
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "${dictionary[@]}" -artifact_prefix="$crashes/" "$work" "$seeds/$target" || status=1
done
exit $status
