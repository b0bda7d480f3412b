#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing, then
# configures and builds one build folder.
#   tools/setup.sh release   optimised build for playing   (build/release)
#   tools/setup.sh test      checked build for the tests   (build/test)
# Run it as your own user: it asks for sudo only to install packages. Run
# under sudo, the build folder would be root's, and an install for yourself
# could not record itself there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}

if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$(stat -c %u "$here")" -ne 0 ]; then
    echo "Note: running under sudo makes the build folder root's; run ./play.sh or ./test.sh as $SUDO_USER" \
         "(it asks for sudo itself when packages are missing)" >&2
fi

missing=()
while read -r package; do
    case "$package" in ''|'#'*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done < "$here/tools/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Installing the packages needs root: install sudo, or install them as root:" \
                 "apt-get install ${missing[*]}" >&2
            exit 1
        fi
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

case "$kind" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release -DKREL_TESTS=OFF) ;;
    test) flags=(-DCMAKE_BUILD_TYPE=Debug -DKREL_SANITIZE=ON -DKREL_WERROR=ON -DKREL_TESTS=ON) ;;
    *) echo "usage: $0 release|test" >&2; exit 2 ;;
esac

build="$here/build/$kind"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja "${flags[@]}"
fi
cmake --build "$build" -j "$(nproc)"
