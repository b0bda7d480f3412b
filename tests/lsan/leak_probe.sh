#!/usr/bin/env bash
# Runs the leak probe under the suite's sanitizer options and suppressions and
# passes only when the leak checker reports each of the probe's three leaks:
# the FreeImage bitmap, the SDL surface and our own object. A suppression
# that hides any of them (a whole library, or a frame every stack shares)
# fails this test.
#   leak_probe.sh <leak_probe program> <source root>
set -uo pipefail
probe=$1
root=$2
if [[ "${LSAN_OPTIONS:-}" != *suppressions=* ]]; then
    # Run outside ./test.sh: the suite's options all the same.
    . "$root/tests/sanitizers.sh"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
report=$("$probe" 2>&1)
status=$?
echo "$report"
if [ "$status" -eq 0 ]; then
    echo "FAIL: the probe ended with status 0: no leak was reported" >&2
    exit 1
fi
# One line per reported leak: its kind and every frame of its stack.
leaks=$(printf '%s\n' "$report" | awk '
    /^(Direct|Indirect) leak of/ { if (block != "") print block; block = $1; next }
    /^ *#[0-9]+ / { if (block != "") block = block " " $0; next }
    /^$/ { if (block != "") print block; block = "" }
    END { if (block != "") print block }')
failed=0
check() {
    local what=$1 pattern=$2
    if printf '%s\n' "$leaks" | grep '^Direct' | grep -q -- "$pattern"; then
        echo "reported: $what"
    else
        echo "FAIL: the leaked $what was not reported" >&2
        failed=1
    fi
}
check "FreeImage bitmap" "libfreeimage"
check "SDL surface" "libSDL"
check "object of our own (Sprite)" "leakOwnObject"
exit $failed
