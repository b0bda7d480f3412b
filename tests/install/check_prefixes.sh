#!/usr/bin/env bash
# Installs the build into prefixes whose paths hold what CMake's lists and
# file(STRINGS) treat specially, and undoes each install with the build
# folder's uninstall.cmake, as the README says:
#  - a home with a non-ASCII name, a prefix with semicolons, brackets, a
#    hash, a dollar sign and blanks, one with unbalanced brackets and a
#    trailing slash, and a DESTDIR with a non-ASCII letter and a semicolon:
#    the files are where the prefix says, and the uninstall removes every one
#    of them and every folder the install made, and says how many;
#  - two installs, one of them below a prefix that ends with the other's
#    whole path (<a>/café<a>/victim): uninstalling the last one, in either
#    order, leaves the other one as it was, file for file;
#  - a relative prefix, undone from another folder than the install's;
#  - a manifest with a line that is not a file below the install's prefix
#    (someone else's file, a way out through ".."): the uninstall refuses it
#    and removes nothing;
#  - an install recorded before its destination was (no
#    install_destination.txt): its launcher's line gives the prefix.
# (check_records.sh has the cases of DESTDIR, links, a second run, records
# of another user's and destinations that are refused.)
#   check_prefixes.sh <cmake> <build folder>
set -uo pipefail
cmake=$1
build=$2

keep_variable=KREL_KEEP_INSTALL_TEST
outputs="*.out"
output_lines=20
. "$(dirname "$0")/../game-script.sh"
unset DESTDIR

manifest="$build/install_manifest.txt"

# Every path below a folder with its size and time, one a line.
snapshot() { (cd "$1" && find . -mindepth 1 -printf '%p %s %T@\n' | sort); }
# install <name> <prefix>: into the prefix (DESTDIR as set), output in <name>.out.
install_into() {
    "$cmake" --install "$build" --prefix "$2" >"$work/$1.out" 2>&1 || fail "$1: cmake --install failed"
}
uninstall() {
    "$cmake" -P "$build/uninstall.cmake" >"$work/$1-uninstall.out" 2>&1 || fail "$1: uninstall.cmake failed"
}

# ---- Prefixes of every kind --------------------------------------------------------

# Each case: its name, DESTDIR (or empty), the prefix.
cases=(
    "home|" "$work/home/josé/.local"
    "specials|" "$work/a;b [c] #d \$e"
    "unbalanced|" "$work/x]y[z;w/"
    "destdir|$work/stäge;1" "/usr/lo cal"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
    name=${cases[i]%%|*}
    destdir=${cases[i]#*|}
    prefix=${cases[i + 1]}
    root="$destdir${prefix%/}"
    if [ -n "$destdir" ]; then export DESTDIR="$destdir"; else unset DESTDIR; fi
    install_into "$name" "$prefix"
    [ -x "$root/games/krel" ] || fail "$name: no launcher at $root/games/krel"
    [ -f "$root/share/games/krel/Levels/level1-1.xml" ] || fail "$name: no level 1-1 below $root"
    installed=$(find "$root" -type f | wc -l)
    [ "$installed" -gt 100 ] || fail "$name: only $installed files below $root"
    folders=$(find "$root" -mindepth 1 -type d | wc -l)
    [ -n "$destdir" ] && [ -e "${prefix%/}" ] && fail "$name: the install went past DESTDIR"
    uninstall "$name"
    grep -qF -- "Removed $installed files and $folders folders below $root" "$work/$name-uninstall.out" ||
        fail "$name: the uninstall says '$(tail -n 1 "$work/$name-uninstall.out")', not $installed files and $folders folders"
    [ -d "$root" ] || fail "$name: the uninstall removed the prefix itself"
    left=$(cd "$root" && find . -mindepth 1 | head -n 5 | tr '\n' ' ')
    [ -z "$left" ] || fail "$name: left below the prefix after uninstalling: $left"
done
unset DESTDIR
grep -q "$(printf '%s' "$work/home/josé/.local" | od -An -tx1 | tr -d ' \n')" "$build/install_folders.txt" 2>/dev/null &&
    fail "the folders the uninstall removed stay recorded"

# ---- A relative prefix ------------------------------------------------------------

# Given from one folder, undone from another: the files lie below the folder
# the install ran in.
mkdir -p "$work/cwd"
(cd "$work/cwd" && "$cmake" --install "$build" --prefix "../relative café" >"$work/relative.out" 2>&1) ||
    fail "relative: cmake --install failed"
relative="$work/relative café"
[ -x "$relative/games/krel" ] || fail "relative: no launcher at $relative/games/krel"
installed=$(find "$relative" -type f | wc -l)
folders=$(find "$relative" -mindepth 1 -type d | wc -l)
(cd / && "$cmake" -P "$build/uninstall.cmake" >"$work/relative-uninstall.out" 2>&1) ||
    fail "relative: uninstall.cmake failed: $(tail -n 5 "$work/relative-uninstall.out")"
grep -qF -- "Removed $installed files and $folders folders below $work/cwd/../relative café" \
    "$work/relative-uninstall.out" ||
    fail "relative: the uninstall says '$(tail -n 1 "$work/relative-uninstall.out")', not $installed files and $folders folders"
[ -z "$(find "$relative" -mindepth 1 | head -n 1)" ] || fail "relative: left below the prefix after uninstalling"

# ---- Two installs, one prefix ending with the other's path ------------------------

victim="$work/a/victim"
cafe="$work/a/café$victim"
install_into victim "$victim"
snapshot "$victim" >"$work/victim-before.txt"
install_into cafe "$cafe"
uninstall cafe
snapshot "$victim" >"$work/victim-after.txt"
cmp -s "$work/victim-before.txt" "$work/victim-after.txt" ||
    fail "uninstalling $cafe changed the install at $victim: $(diff "$work/victim-before.txt" "$work/victim-after.txt" | head -n 5)"
[ -z "$(find "$cafe" -mindepth 1 | head -n 1)" ] || fail "uninstalling left files below $cafe"
# The other way round: the install at $cafe stays when the last one, at
# $victim, is undone.
install_into cafe-again "$cafe"
snapshot "$cafe" >"$work/cafe-before.txt"
install_into victim-again "$victim"
uninstall victim
snapshot "$cafe" >"$work/cafe-after.txt"
cmp -s "$work/cafe-before.txt" "$work/cafe-after.txt" ||
    fail "uninstalling $victim changed the install at $cafe: $(diff "$work/cafe-before.txt" "$work/cafe-after.txt" | head -n 5)"
[ -z "$(find "$victim" -mindepth 1 | head -n 1)" ] || fail "uninstalling left files below $victim"

# ---- A manifest line that is not below the prefix ----------------------------------

prefix="$work/home/josé/.local"
install_into refused "$prefix"
cp "$manifest" "$work/manifest.txt"
printf 'theirs' >"$work/theirs"
snapshot "$prefix" >"$work/refused-before.txt"
for line in "$work/theirs" "$prefix/../../../theirs"; do
    { cat "$work/manifest.txt"; printf '\n%s' "$line"; } >"$manifest"
    "$cmake" -P "$build/uninstall.cmake" >"$work/refused-uninstall.out" 2>&1 &&
        fail "the uninstall took a manifest that lists $line"
    # Lines joined: CMake wraps its messages.
    tr -s "\n " "  " <"$work/refused-uninstall.out" | grep -q "nothing was removed" || fail "the refused uninstall does not say that nothing was removed"
    [ "$(cat "$work/theirs")" = theirs ] || fail "the uninstall removed $line, which the install did not put there"
    snapshot "$prefix" >"$work/refused-after.txt"
    cmp -s "$work/refused-before.txt" "$work/refused-after.txt" || fail "a refused uninstall removed files"
done
cp "$work/manifest.txt" "$manifest"

# ---- An install that did not record its destination ------------------------------

rm "$build/install_destination.txt"
uninstall unrecorded
[ -z "$(find "$prefix" -mindepth 1 | head -n 1)" ] || fail "without install_destination.txt the uninstall left files below $prefix"
echo "prefixes test passed"
