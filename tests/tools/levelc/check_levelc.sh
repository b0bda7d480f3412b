#!/usr/bin/env bash
# Runs levelc as the build does: a good source becomes a level file; a
# broken one prints its error as file:line and leaves the level file it
# would have replaced as it was; a warning is printed, and with --strict (as
# the build runs it) fails the source as an error does.
#   check_levelc.sh <levelc> <sample source> <broken source> <warned source>
set -uo pipefail
levelc=$1
sample=$2
broken=$3
warned=$4
status=0
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
    echo "FAIL: $*"
    status=1
}

"$levelc" --out "$out" "$sample" || fail "the sample gave status $?"
[ "$(head -n 1 "$out/sample.xml")" = "<LEVEL>" ] || fail "sample.xml does not start with <LEVEL> alone"
grep -q "</LEVEL>" "$out/sample.xml" || fail "sample.xml has no </LEVEL>"

echo "old level" > "$out/broken.xml"
message=$("$levelc" --out "$out" "$broken" 2>&1)
code=$?
[ $code -eq 1 ] || fail "the broken source gave status $code"
grep -qF "broken.level:26: error: the door's target 'cellar.back' names map 'cellar'" <<<"$message" ||
    fail "missing the error line in: $message"
[ "$(cat "$out/broken.xml")" = "old level" ] || fail "the old level file was touched"
[ -z "$(ls "$out" | grep '\.part$')" ] || fail "a temporary file was left behind"

message=$("$levelc" --out "$out" "$warned" 2>&1)
code=$?
[ $code -eq 0 ] || fail "the warned source gave status $code without --strict"
grep -qF "warned.level:27: warning: the decor 'crates' overlaps the door 'front'" <<<"$message" ||
    fail "missing the warning in: $message"
grep -q "</LEVEL>" "$out/warned.xml" || fail "warned.xml was not written without --strict"
echo "old level" > "$out/warned.xml"
message=$("$levelc" --strict --out "$out" "$warned" 2>&1)
code=$?
[ $code -eq 1 ] || fail "the warned source gave status $code with --strict"
grep -qF "warned.level:27: warning:" <<<"$message" || fail "missing the warning with --strict: $message"
[ "$(cat "$out/warned.xml")" = "old level" ] || fail "--strict wrote the warned level"

"$levelc" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments should give status 2"
exit $status
