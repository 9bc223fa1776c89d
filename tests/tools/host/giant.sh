#!/bin/sh
# Continues the sample game on AWA01 by day (save/giant): the field's giant-monster controller
# runs and the Dedazaduzi sleeps on its saved appear point 0, traced once as it settles; the
# replay HostReplay_giant pins the same run's state.
# Usage: giant.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
fail() {
  echo "giant: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
cp "$data/save/giant/savedata" "$work/savedata" || fail "no sample save $data/save/giant/savedata"
out=$("$host" --data "$data" --save "$work" --frames 395 --input "$inputs/giant_input.txt" 2>&1) || {
  printf '%s\n' "$out"
  fail "the run exited with $?"
}
printf '%s\n' "$out"
for w in "map: AWA01, world 0" "field: running" "giant: AWA01 state 0 point 0 no monster at (-1500, 1500)"; do
  printf '%s\n' "$out" | grep -q -F -- "$w" || fail "missing from the trace: $w"
done
# Asleep by day it stays asleep: one giant line only.
n=$(printf '%s\n' "$out" | grep -c -- "giant: ")
[ "$n" -eq 1 ] || fail "$n giant lines, not 1"
echo "giant: ok"
