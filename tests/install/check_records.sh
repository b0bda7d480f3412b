#!/usr/bin/env bash
# What an uninstall undoes is exactly the install its build folder recorded,
# the way users install and uninstall (cmake --install, then the build
# folder's uninstall.cmake):
#  - a DESTDIR other than the install's (or none where it had one, or one
#    where it had none): nothing is removed, neither the install's files nor
#    a user's files at the other place, the status is not 0, and the command
#    it prints undoes the install when run as printed; the same DESTDIR
#    written otherwise (a trailing slash) is the same place;
#  - a folder below the prefix that is a symbolic link to a folder of the
#    user's (at several depths): nothing of that folder goes, not even an
#    empty folder in it; the rest of the install goes, the status is 1, the
#    message names the link, and the record keeps what was left, so the run
#    after the link is gone finishes;
#  - a second run: nothing to undo, status 0, and a file put at the prefix
#    since (another copy's launcher) stays; a listed file replaced by a link
#    goes as a link, what it named stays;
#  - a record left by an install as root in a build folder of an ordinary
#    user's ("nobody"; needs root): that user's uninstall of it removes
#    nothing and names sudo; the user's own install replaces the record and
#    their uninstall undoes it, not root's; a build folder the user cannot
#    write is refused before any file;
#  - records written before the install's DESTDIR was recorded: undone only
#    below the one place the folder record shows, otherwise nothing removed;
#  - destinations the records or CMake cannot hold (a line break, a
#    backslash): refused before any file or folder, records unchanged.
# It works on a copy of the build folder's install scripts, with the files
# they install copied beside them (a stand-in for any file over 1 MiB: the
# install only copies it, and a few pictures and sounds of each folder), so
# its records are its own: it needs no lock on the build folder's manifest
# and runs beside the other install tests.
#   check_records.sh <cmake> <build folder> <source folder>
set -uo pipefail
cmake=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)

keep_variable=KREL_KEEP_INSTALL_TEST
outputs="*.out"
output_lines=30
. "$(dirname "$0")/../game-script.sh"
unset DESTDIR
# Another user goes through it (the case as "nobody").
chmod 755 "$work"

# ---- The build folder's install, copied ----------------------------------------

copy="$work/build"
relocate() {
    FROM_BUILD="$build" TO_BUILD="$copy" FROM_SOURCE="$source" TO_SOURCE="$copy/src" \
        perl -pe 's/\Q$ENV{FROM_BUILD}\E/$ENV{TO_BUILD}/g; s/\Q$ENV{FROM_SOURCE}\E/$ENV{TO_SOURCE}/g'
}
original() {
    case "$1" in
        "$copy/src/"*) printf '%s' "$source/${1#"$copy/src/"}" ;;
        *) printf '%s' "$build/${1#"$copy/"}" ;;
    esac
}
while IFS= read -r script; do
    mkdir -p "$copy/$(dirname "$script")"
    relocate <"$build/$script" >"$copy/$script"
done < <(cd "$build" && find . -name cmake_install.cmake)
cp "$build/uninstall.cmake" "$copy/uninstall.cmake"
# Every path the scripts name: a file is copied, a folder gets a few of its
# files, a file the install writes gets its folder.
while IFS= read -r path; do
    [ -e "$path" ] && continue
    from=$(original "$path")
    mkdir -p "$(dirname "$path")"
    if [ -d "$from" ]; then
        mkdir -p "$path"
        find "$from" -maxdepth 1 -type f ! -name '*.part' | sort | head -n 3 | xargs -r -d '\n' cp -t "$path"
    elif [ -f "$from" ] && [ "$(stat -c %s "$from")" -gt 1048576 ]; then
        printf 'stand-in for %s\n' "$from" >"$path"
        chmod 755 "$path"
    elif [ -f "$from" ]; then
        cp -p "$from" "$path"
    fi
done < <(TO="$copy" perl -ne 'while (/"(\Q$ENV{TO}\E\/[^"]*)"/g) { print "$1\n" }' $(find "$copy" -name cmake_install.cmake))
[ -f "$copy/src/dist/install-begin.cmake" ] || fail "the copy of the install scripts does not include install-begin.cmake"

# ---- Helpers ---------------------------------------------------------------------

# Every path below a folder with its size and time, one a line (nothing when
# the folder is not there).
snapshot() { [ -d "$1" ] && (cd "$1" && find . -mindepth 1 -printf '%p %y %s %T@\n' | sort); }
# with_destdir <DESTDIR or -> <command...>: the command with that DESTDIR (- none).
with_destdir() {
    local destdir=$1
    shift
    if [ "$destdir" = - ]; then (unset DESTDIR; "$@"); else DESTDIR="$destdir" "$@"; fi
}
# install_copy <name> <DESTDIR or -> <prefix>: the copy installed; output in <name>.out.
install_copy() {
    with_destdir "$2" "$cmake" --install "$copy" --prefix "$3" >"$work/$1.out" 2>&1 ||
        fail "$1: cmake --install failed"
}
# uninstall_copy <name> <DESTDIR or ->: $status is its status, the output in <name>.out.
uninstall_copy() {
    with_destdir "$2" "$cmake" -P "$copy/uninstall.cmake" >"$work/$1.out" 2>&1
    status=$?
}
# says <name> <text>: the output holds the text (lines joined: CMake wraps
# its messages).
says() { tr '\n' ' ' <"$work/$1.out" | tr -s ' ' | grep -qF -- "$2"; }
# The command an output shows on a line of its own.
printed_command() { grep -E '^ {4,}[^ ].* cmake -P ' "$work/$1.out" | head -n 1 | sed 's/^ *//'; }
# The copy's records gone, and every place the cases used.
forget() { rm -rf "$copy"/install_*.txt "$work/p" "$work/stage" "$work/my stage" "$work/other"; }
# The places the cases use and the records, as they are.
state() { snapshot "$prefix"; snapshot "$work/stage"; cat "$copy"/install_*.txt; }
files_of_install() { find "$1" -type f 2>/dev/null | wc -l; }

# ---- Another DESTDIR than the install's ----------------------------------------

prefix="$work/p"
# The install's DESTDIR | the uninstall's (- none) | the command it must print
# to undo the install (none: the two are the same place, it is undone).
mismatches=(
    "$work/my stage|-|DESTDIR='$work/my stage' cmake -P $copy/uninstall.cmake"
    "-|$work/my stage|env -u DESTDIR cmake -P $copy/uninstall.cmake"
    "$work/my stage|$work/other|DESTDIR='$work/my stage' cmake -P $copy/uninstall.cmake"
    "$work/my stage|$work/my stage/|"
)
for row in "${mismatches[@]}"; do
    IFS='|' read -r made undo expected <<<"$row"
    name="mismatch-$made-$undo"
    name=${name//[^A-Za-z0-9-]/_}
    forget
    install_copy "$name-install" "$made" "$prefix"
    installed="${made#-}$prefix"
    there="${undo#-}$prefix"
    [ "$(files_of_install "$installed")" -gt 20 ] || fail "$name: the install put too few files below $installed"
    if [ -z "$expected" ]; then
        uninstall_copy "$name" "$undo"
        [ "$status" -eq 0 ] || fail "$name: the uninstall ended with status $status"
        [ -z "$(find "$installed" -mindepth 1 | head -n 1)" ] || fail "$name: left below $installed"
        continue
    fi
    # A user's files at the places the install's files would have below the
    # other DESTDIR.
    mkdir -p "$there/games" "$there/share/applications"
    printf 'theirs' >"$there/games/krel"
    printf 'theirs' >"$there/share/applications/krel.desktop"
    snapshot "$installed" >"$work/installed-before.txt"
    snapshot "$there" >"$work/there-before.txt"
    uninstall_copy "$name" "$undo"
    [ "$status" -ne 0 ] || fail "$name: the uninstall with another DESTDIR ended with status 0"
    says "$name" "nothing was removed" || fail "$name: the refusal does not say that nothing was removed"
    command=$(printed_command "$name")
    [ "$command" = "$expected" ] || fail "$name: the uninstall says to run '$command', not '$expected'"
    snapshot "$installed" | cmp -s - "$work/installed-before.txt" || fail "$name: the refused uninstall changed the install"
    snapshot "$there" | cmp -s - "$work/there-before.txt" || fail "$name: the refused uninstall changed $there"
    # The command as printed, from the same shell (its DESTDIR still set).
    with_destdir "$undo" env PATH="$(dirname "$cmake"):$PATH" sh -c "$command" >"$work/$name-as-told.out" 2>&1 ||
        fail "$name: the command the uninstall printed failed"
    [ -z "$(find "$installed" -type f | head -n 1)" ] || fail "$name: the printed command left files below $installed"
    [ "$(cat "$there/games/krel")" = theirs ] || fail "$name: the printed command removed the user's file below $there"
done

# ---- A folder below the prefix that is a link -------------------------------------

# The folder made a link to a folder of the user's (the install's files moved
# there, as a user who keeps them elsewhere would) | a file of it the user
# removed, leaving a folder the install made empty there (or none).
links=(
    "share/games/krel/Textures|"
    "share|icons/hicolor/16x16/apps/krel.png"
    "lib/games|"
)
for row in "${links[@]}"; do
    IFS='|' read -r folder removed <<<"$row"
    name="link-${folder//\//_}"
    forget
    rm -rf "$work/theirs"
    install_copy "$name-install" - "$prefix"
    mv "$prefix/$folder" "$work/theirs"
    [ -z "$removed" ] || rm "$work/theirs/$removed"
    ln -s "$work/theirs" "$prefix/$folder"
    snapshot "$work/theirs" >"$work/theirs-before.txt"
    theirs=$(find "$work/theirs" -type f | wc -l)
    uninstall_copy "$name" -
    [ "$status" -eq 1 ] || fail "$name: the uninstall that left files ended with status $status"
    says "$name" "$theirs files below $prefix/$folder, a symbolic link (to $work/theirs) that the install did not make" ||
        fail "$name: the uninstall does not say that it left the $theirs files below the link"
    snapshot "$work/theirs" | cmp -s - "$work/theirs-before.txt" ||
        fail "$name: the uninstall changed the user's folder: $(snapshot "$work/theirs" | diff "$work/theirs-before.txt" - | head -n 5)"
    [ -L "$prefix/$folder" ] || fail "$name: the uninstall removed the link"
    [ ! -e "$prefix/games/krel" ] || fail "$name: the uninstall left the launcher, which is not below the link"
    [ "$(wc -l <"$copy/install_manifest.txt")" -eq "$theirs" ] ||
        fail "$name: the record keeps $(wc -l <"$copy/install_manifest.txt") files, not the $theirs left"
    # Once the link is gone, the uninstall finishes.
    rm "$prefix/$folder"
    uninstall_copy "$name-finish" -
    [ "$status" -eq 0 ] || fail "$name: the uninstall after the link was removed ended with status $status"
    [ -z "$(find "$prefix" -mindepth 1 | head -n 1)" ] || fail "$name: left below the prefix: $(find "$prefix" -mindepth 1 | head -n 3)"
    snapshot "$work/theirs" | cmp -s - "$work/theirs-before.txt" || fail "$name: the last uninstall changed the user's folder"
done

# ---- A second uninstall ----------------------------------------------------------

forget
install_copy second-install - "$prefix"
# A listed file that became a link: the link goes, not what it names.
printf 'theirs' >"$work/their-entry"
ln -sf "$work/their-entry" "$prefix/share/applications/krel.desktop"
installed=$(files_of_install "$prefix")
uninstall_copy second-first -
[ "$status" -eq 0 ] || fail "second: the first uninstall ended with status $status"
says second-first "Removed $((installed + 1)) files" || fail "second: the first uninstall says '$(tail -n 1 "$work/second-first.out")'"
[ "$(cat "$work/their-entry")" = theirs ] || fail "second: the uninstall removed what a link in a file's place named"
ls "$copy"/install_manifest.txt "$copy"/install_destination.txt >/dev/null 2>&1 &&
    fail "second: the record of the undone install stays"
# Another copy of the game put its launcher there since.
mkdir -p "$prefix/games"
printf 'another copy' >"$prefix/games/krel"
uninstall_copy second-again -
[ "$status" -eq 0 ] || fail "second: the second uninstall ended with status $status"
says second-again "Nothing to undo" || fail "second: the second uninstall does not say that there is nothing to undo"
[ "$(cat "$prefix/games/krel")" = "another copy" ] || fail "second: the second uninstall removed a file put there since"

# ---- Records from before the DESTDIR was recorded ------------------------------------

# What the record holds (prefix: install_prefix.txt; launcher: nothing but
# the manifest) | the DESTDIRs of the installs, in order, ":" between (- none)
# | the uninstall's DESTDIR | undone (yes) or nothing removed (no).
olds=(
    "prefix|-|-|yes"
    "launcher|-|-|yes"
    "prefix|$work/stage|$work/stage|yes"
    "prefix|$work/stage|-|no"
    "prefix|-|$work/stage|no"
    "prefix|-:$work/stage|$work/stage|no"
)
for row in "${olds[@]}"; do
    IFS='|' read -r kind installs undo expected <<<"$row"
    name="old-$kind-$installs-$undo"
    name=${name//[^A-Za-z0-9-]/_}
    forget
    IFS=':' read -r -a destdirs <<<"$installs"
    for destdir in "${destdirs[@]}"; do
        install_copy "$name-install" "$destdir" "$prefix"
    done
    if [ "$kind" = prefix ]; then
        sed -n 2p "$copy/install_destination.txt" | tr -d '\n' >"$copy/install_prefix.txt"
    fi
    rm "$copy/install_destination.txt"
    state >"$work/old-before.txt"
    uninstall_copy "$name" "$undo"
    there="${undo#-}$prefix"
    if [ "$expected" = yes ]; then
        [ "$status" -eq 0 ] || fail "$name: the uninstall of an older record ended with status $status"
        [ -z "$(find "$there" -mindepth 1 | head -n 1)" ] || fail "$name: left below $there"
    else
        [ "$status" -ne 0 ] || fail "$name: the uninstall of an older record went through"
        says "$name" "recorded by an older version, without its DESTDIR" || fail "$name: the refusal does not say why"
        says "$name" "nothing was removed" || fail "$name: the refusal does not say that nothing was removed"
        state | cmp -s - "$work/old-before.txt" ||
            fail "$name: the refused uninstall changed something"
    fi
done

# ---- Destinations that cannot be recorded --------------------------------------------

# DESTDIR (- none) | the prefix | what the refusal says.
refused=(
    "-|$work/line"$'\n'"break|cannot be installed below a path that holds a line break"
    "-|$work/back\\slash|cannot be installed below a path that holds a backslash"
    "$work/back\\stage|$work/p|cannot be installed below a path that holds a backslash"
)
forget
install_copy records-install - "$work/kept"
cp -a "$copy" "$work/records-before"
for row in "${refused[@]}"; do
    IFS='|' read -r -d '' destdir refusedPrefix says <<<"$row"
    says=${says%$'\n'}
    name="refused-${refusedPrefix//[^A-Za-z]/_}"
    with_destdir "$destdir" "$cmake" --install "$copy" --prefix "$refusedPrefix" >"$work/$name.out" 2>&1 &&
        fail "$name: an install below '${destdir#-}$refusedPrefix' went through"
    says "$name" "$says" || fail "$name: the refused install does not say '$says'"
    left=$(cd "$work" && find . -maxdepth 1 \( -name 'line*' -o -name 'back*' -o -name 'p' \) | head -n 3)
    [ -z "$left" ] || fail "$name: the refused install made $left"
    diff -r "$work/records-before" "$copy" >"$work/records-diff.txt" 2>&1 ||
        fail "$name: the refused install changed the records: $(head -n 3 "$work/records-diff.txt")"
done
uninstall_copy records-uninstall -
[ -z "$(find "$work/kept" -mindepth 1 | head -n 1)" ] || fail "the install before the refused ones is not undone"

# ---- A record of root's in a build folder of a user's --------------------------------

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the case of a record made with sudo is left out"
else
    as_user() { runuser -u nobody -- "$@"; }
    forget
    chown -R nobody: "$copy"
    # As root (a sudo install), into a place of root's.
    install_copy sudo-install - "$work/sys"
    [ "$(stat -c %U "$copy/install_manifest.txt")" = root ] || fail "sudo: the install's record is not root's"
    snapshot "$work/sys" >"$work/sys-before.txt"
    # The user's uninstall of it: nothing removed, run it with sudo.
    as_user "$cmake" -P "$copy/uninstall.cmake" >"$work/sudo-user-uninstall.out" 2>&1 &&
        fail "sudo: the user's uninstall of root's install went through"
    [ "$(printed_command sudo-user-uninstall)" = "sudo cmake -P $copy/uninstall.cmake" ] ||
        fail "sudo: the refused uninstall does not say to run 'sudo cmake -P $copy/uninstall.cmake'"
    snapshot "$work/sys" | cmp -s - "$work/sys-before.txt" || fail "sudo: the refused uninstall changed root's install"
    # The user's own install replaces the record, and their uninstall undoes it.
    mkdir -p "$work/mine/.local"
    chown -R nobody: "$work/mine"
    as_user "$cmake" --install "$copy" --prefix "$work/mine/.local" >"$work/sudo-user-install.out" 2>&1 ||
        fail "sudo: the user's install after root's failed"
    [ "$(files_of_install "$work/mine/.local")" -gt 20 ] || fail "sudo: the user's install put too few files in place"
    for record in "$copy"/install_*.txt; do
        [ "$(stat -c %U "$record")" = nobody ] || fail "sudo: $(basename "$record") is still root's"
    done
    as_user "$cmake" -P "$copy/uninstall.cmake" >"$work/sudo-user-uninstall2.out" 2>&1 ||
        fail "sudo: the user's uninstall of their install failed"
    [ -z "$(find "$work/mine/.local" -mindepth 1 | head -n 1)" ] || fail "sudo: the user's uninstall left files"
    snapshot "$work/sys" | cmp -s - "$work/sys-before.txt" || fail "sudo: the user's uninstall changed root's install"
    # A build folder that is root's (built with sudo): refused before any file.
    chown root: "$copy"
    as_user "$cmake" --install "$copy" --prefix "$work/mine/.local" >"$work/sudo-root-build.out" 2>&1 &&
        fail "sudo: an install recorded in a build folder the user cannot write went through"
    says sudo-root-build "which you cannot write" || fail "sudo: the refusal does not say that the build folder cannot be written"
    [ -z "$(find "$work/mine/.local" -mindepth 1 | head -n 1)" ] || fail "sudo: the refused install put files in place"
fi
echo "records test passed"
