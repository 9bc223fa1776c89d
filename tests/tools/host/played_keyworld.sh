#!/bin/sh
# The played run's key world part on the save played.replay writes: each replay must give its
# recorded state hashes; the ring of the key door's keeper opens the key door, the held key's
# world (the meadow KAA01) is built and runs, and its root menu opens.
# Usage: played_keyworld.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
here="$4"
rm -rf "$work"
mkdir -p "$work"
"$host" --data "$data" --save "$work" --replay "$here/played.replay" --trace off || {
  echo "played_keyworld: played.replay exited with $?; re-record all three: tests/tools/host/rerecord.sh played"
  exit 1
}
out=$("$host" --data "$data" --save "$work" --replay "$here/played_keyworld.replay" 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out" | tail -20
  echo "played_keyworld: played_keyworld.replay exited with $rc; re-record it after played:"
  echo "tests/tools/host/rerecord.sh played_keyworld"
  exit 1
fi
fail() {
  echo "played_keyworld: $*"
  exit 1
}
# In this order: MAA08, the key door over the stopped field, the play choice over it, the key
# world built and running, the player walking there, the root menu over it and closed again.
expected="map: MAA08, world 7
display: open menu 0, menus 2, field stop 0
display: open menu 0, menus 3, field stop 0
field: exit, level 4
map: KAA01
field: running, level 4
player: state 4 at
display: open menu 1, menus 2, field stop 0
display: open menu 0, menus 1, field stop -1"
rest="$out"
printf '%s\n' "$expected" | while IFS= read -r want; do
  line=$(printf '%s\n' "$rest" | grep -n -F -- "$want" | head -1 | cut -d: -f1)
  [ -n "$line" ] || fail "missing from the trace, in order: $want"
  rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
done || exit 1
if printf '%s\n' "$out" | grep -q "not loaded"; then fail "a model of the key world was not loaded"; fi
if printf '%s\n' "$out" | grep -q "corvane: save: saved"; then fail "the game was written in the key world"; fi
echo "played_keyworld: ok"
