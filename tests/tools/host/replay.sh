#!/bin/sh
# Plays a kept replay back into an empty save folder (or one holding a copy of the sample save
# SAVEDATA, as the recording started); it must give the recorded state hashes, and trace each
# EXPECTED text (after --), in the order given.
# Usage: replay.sh NAME HOST DATA SAVE REPLAY [SAVEDATA] [-- EXPECTED...]
set -u
. "$(dirname "$0")/trace_checks.sh"
fail() {
  echo "replay: $name: $*"
  exit 1
}
name="$1"
host="$2"
data="$3"
save="$4"
replay="$5"
shift 5
savedata=
if [ $# -gt 0 ] && [ "$1" != -- ]; then
  savedata="$1"
  shift
fi
[ $# -gt 0 ] && shift
rm -rf "$save"
mkdir -p "$save"
if [ -n "$savedata" ]; then
  cp "$savedata" "$save/savedata" || { echo "replay: no sample save $savedata"; exit 1; }
fi
out=$("$host" --data "$data" --save "$save" --replay "$replay" 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out" | tail -n 20
  echo "replay: $name exited with $rc. If the change was meant to change the game's state or the"
  echo "sample data, re-record it: tests/tools/host/rerecord.sh $name"
  exit 1
fi
in_order "$out" "$@"
echo "replay: ok"
