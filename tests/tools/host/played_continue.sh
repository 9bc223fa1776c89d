#!/bin/sh
# The played run's two kept replays on one save folder: played.replay from an empty folder
# writes the save that played_continue.replay starts from; each must give its recorded state
# hashes, and the continue enters MAA08.
# Usage: played_continue.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
here="$4"
rm -rf "$work"
mkdir -p "$work"
"$host" --data "$data" --save "$work" --replay "$here/played.replay" --trace off || {
  echo "played_continue: played.replay exited with $?; re-record both: tests/tools/host/rerecord.sh played"
  exit 1
}
out=$("$host" --data "$data" --save "$work" --replay "$here/played_continue.replay" 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out" | tail -20
  echo "played_continue: played_continue.replay exited with $rc; re-record it after played:"
  echo "tests/tools/host/rerecord.sh played_continue"
  exit 1
fi
printf '%s\n' "$out" | grep -q "map: MAA08, world 7" || { echo "played_continue: the continue did not enter MAA08"; exit 1; }
printf '%s\n' "$out" | grep -q "corvane: save: saved" || { echo "played_continue: the continue did not save"; exit 1; }
echo "played_continue: ok"
