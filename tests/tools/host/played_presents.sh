#!/bin/sh
# The played run's continue as a player meets it online: played.replay from an empty folder
# writes the save; played_presents.replay continues it with the online service started in the
# host: the title's present box with the welcome gift received, the notices read, then the
# continue into MAA08, the root menu and a save. The replay must give its recorded hashes.
# Usage: played_presents.sh HOST DATA WORK INPUT_DIR SETTINGS
set -u
host="$1"
data="$2"
work="$3"
here="$4"
settings="$5"
rm -rf "$work"
mkdir -p "$work"
"$host" --data "$data" --save "$work" --replay "$here/played.replay" --trace off || {
  echo "played_presents: played.replay exited with $?; re-record: tests/tools/host/rerecord.sh played"
  exit 1
}
out=$("$host" --data "$data" --save "$work" --replay "$here/played_presents.replay" --service-settings "$settings" 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out" | tail -20
  echo "played_presents: played_presents.replay exited with $rc; re-record it after played:"
  echo "tests/tools/host/rerecord.sh played_presents"
  exit 1
fi
printf '%s\n' "$out" | grep -q "(started here)" || { echo "played_presents: the replay ran without the service"; exit 1; }
printf '%s\n' "$out" | grep -q "map: MAA08, world 7" || { echo "played_presents: the continue did not enter MAA08"; exit 1; }
printf '%s\n' "$out" | grep -q "corvane: save: saved" || { echo "played_presents: the continue did not save"; exit 1; }
echo "played_presents: ok"
