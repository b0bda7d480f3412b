#!/usr/bin/env bash
# Replays a level route in a real window, paced like the game, so a person
# can watch it. Builds the optimised build first (as play.sh does).
#   tools/route/watch.sh data/levels/routes/level1-1.route [--speed 0.5]
#   KREL_BUILD=test tools/route/watch.sh ...     the checked build instead
# Further options go to routeplay: --speed F (0.5 is half speed),
# --stop-at FRAME --hold SECONDS (hold that frame, then end). Escape or
# closing the window ends the replay.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
kind=${KREL_BUILD:-release}
if [ $# -lt 1 ]; then
    echo "usage: $0 ROUTE [--speed F] [--stop-at FRAME [--hold SECONDS]] [--shots ABSOLUTE_DIR [--every MS]]" >&2
    exit 2
fi
route=$(realpath "$1")
shift
"$here/tools/setup.sh" "$kind" >/dev/null
build="$here/build/$kind"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$build"
exec "$build/tools/route/routeplay" --root "$build/" --window "$@" "$route"
