#!/bin/sh
# The played way without replays: played_input.txt into an empty save folder, then, in a second
# run that is not recorded either, played_keyworld_input.txt on the save the first wrote. The
# second run's clock must start no earlier than where the first one's stood, so the key used in
# the first is not "Resting" and the door lets the player into the key's world.
# Usage: keyworld_unrecorded.sh HOST DATA WORK INPUT_DIR
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
data="$2"
work="$3"
here="$4"
fail() {
  echo "keyworld after an unrecorded run: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
first=$("$host" --data "$data" --save "$work" --seed 1 --frames 5177 --input "$here/played_input.txt" 2>&1) \
  || { printf '%s\n' "$first" | tail -20; fail "the first run exited with $?"; }
in_order "$first" "host: clock 1767268800000," "corvane: save: saved"
out=$("$host" --data "$data" --save "$work" --seed 3 --frames 1100 --input "$here/played_keyworld_input.txt" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || { printf '%s\n' "$out" | tail -20; fail "the second run exited with $rc"; }
# The second run's clock: where the first one's last frame stood (5177 frames of 1/30 s later).
in_order "$out" "host: clock 1767268972566," "map: MAA08, world 7" "field: exit, level 4" "map: KAA01" \
  "field: running, level 4"
rm -rf "$work"
echo "keyworld after an unrecorded run: ok"
