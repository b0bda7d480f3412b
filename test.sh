#!/usr/bin/env bash
# Sets up (packages, checked build, game data) and runs every test. Without a
# display the tests run under Xvfb; sound always goes to SDL's dummy driver.
# Arguments are passed to ctest (for example: ./test.sh -R TagText).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/build/test"

if [ -z "${KREL_TEST_UNDER_XVFB:-}" ]; then
    "$here/tools/setup.sh" test
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
        export KREL_TEST_UNDER_XVFB=1
        exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
    fi
fi

export SDL_AUDIODRIVER=dummy
# Mesa renders on the calling thread: fewer threads for the leak checker to stop.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
root=$here
. "$here/tests/sanitizers.sh"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
