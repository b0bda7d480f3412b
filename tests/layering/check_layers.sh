#!/usr/bin/env bash
# Fails when a source file includes from a layer above its own.
set -u
root=${1:?source root}
status=0
check() {
    local folder=$1 pattern=$2 what=$3
    [ -d "$root/$folder" ] || return 0
    local hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)" "$root/$folder" \
        --include='*.h' --include='*.cpp' || true)
    if [ -n "$hits" ]; then
        echo "$what:"
        echo "$hits"
        status=1
    fi
}
check Base 'Code/' "Base includes from Code"
check Code/Common 'Code/Game/' "Code/Common includes from Code/Game"
check Code/Krel 'Code/Game/' "Code/Krel includes from Code/Game"
[ $status -eq 0 ] && echo "include direction ok"
exit $status
