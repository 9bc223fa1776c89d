#!/bin/sh
# A part of the played run that starts from the save its first part writes, on one save folder:
# played.replay from an empty folder writes the save that NAME.replay (played_continue by
# default, or played_breeding) starts from; each must give its recorded state hashes, and the
# second part enters MAA08 and saves.
# Usage: played_continue.sh HOST DATA WORK INPUT_DIR [NAME]
set -u
host="$1"
data="$2"
work="$3"
here="$4"
name="${5:-played_continue}"
rm -rf "$work"
mkdir -p "$work"
"$host" --data "$data" --save "$work" --replay "$here/played.replay" --trace off || {
  echo "$name: played.replay exited with $?; re-record them all: tests/tools/host/rerecord.sh played"
  exit 1
}
out=$("$host" --data "$data" --save "$work" --replay "$here/$name.replay" 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out" | tail -20
  echo "$name: $name.replay exited with $rc; re-record it after played:"
  echo "tests/tools/host/rerecord.sh $name"
  exit 1
fi
printf '%s\n' "$out" | grep -q "map: MAA08, world 7" || { echo "$name: the second part did not enter MAA08"; exit 1; }
printf '%s\n' "$out" | grep -q "corvane: save: saved" || { echo "$name: the second part did not save"; exit 1; }
echo "$name: ok"
