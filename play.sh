#!/usr/bin/env bash
# Sets up (packages, build, game data) and starts the game.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh" release
build="$here/build/release"
if [ ! -x "$build/krel" ]; then
    echo "The build is ready, but there is no game program to start yet."
    exit 0
fi
. "$here/tools/game-env.sh"
cd "$build"
exec ./krel
