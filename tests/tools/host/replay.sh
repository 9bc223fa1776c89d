#!/bin/sh
# Plays a kept replay back into an empty save folder (or one holding a copy of the sample save
# SAVEDATA, as the recording started); it must give the recorded state hashes.
# Usage: replay.sh NAME HOST DATA SAVE REPLAY [SAVEDATA]
set -u
name="$1"
host="$2"
data="$3"
save="$4"
replay="$5"
rm -rf "$save"
mkdir -p "$save"
if [ -n "${6:-}" ]; then
  cp "$6" "$save/savedata" || { echo "replay: no sample save $6"; exit 1; }
fi
"$host" --data "$data" --save "$save" --replay "$replay" --trace off
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "replay: $name exited with $rc. If the change was meant to change the game's state or the"
  echo "sample data, re-record it: tests/tools/host/rerecord.sh $name"
  exit 1
fi
echo "replay: ok"
