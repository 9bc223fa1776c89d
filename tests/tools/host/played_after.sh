#!/bin/sh
# A segment of the played run that continues from the save played.replay writes: played.replay
# from an empty folder, then NAME.replay on that save must give its recorded state hashes, enter
# MAA08 and print each further expected trace text.
# Usage: played_after.sh NAME HOST DATA WORK INPUT_DIR [EXPECTED_TEXT...]
set -u
name="$1"
host="$2"
data="$3"
work="$4"
here="$5"
shift 5
rm -rf "$work"
mkdir -p "$work"
"$host" --data "$data" --save "$work" --replay "$here/played.replay" --trace off >/dev/null || {
  echo "$name: played.replay exited with $?; re-record: tests/tools/host/rerecord.sh played"
  exit 1
}
out=$("$host" --data "$data" --save "$work" --replay "$here/$name.replay" 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out" | tail -20
  echo "$name: $name.replay exited with $rc; re-record it after played: tests/tools/host/rerecord.sh $name"
  exit 1
fi
for text in "map: MAA08, world 7" "$@"; do
  printf '%s\n' "$out" | grep -qF -- "$text" || { echo "$name: the trace lacks \"$text\""; exit 1; }
done
echo "$name: ok"
