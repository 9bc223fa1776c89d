#!/bin/sh
# Continues the sample game with 12,000 gold from the title: entering its field queues the gold
# trophy (91); once the first tutorial is closed its pop-up opens, then closes again.
# Usage: trophy_popup.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
fail() {
  echo "trophy_popup: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
cp "$data/save/rich/savedata" "$work/savedata" || fail "no sample save $data/save/rich/savedata"
out=$("$host" --data "$data" --save "$work" --frames 565 --input "$inputs/trophy_input.txt" 2>&1) || {
  printf '%s\n' "$out"
  fail "the run exited with $?"
}
printf '%s\n' "$out"
for w in "map: AWA01, world 0" "field: running" "trophies: queue 91, pop-up none" "trophies: queue 91, pop-up 91 open"; do
  printf '%s\n' "$out" | grep -q -- "$w" || fail "missing from the trace: $w"
done
# Shown once: after its frames the pop-up closes and the queue is empty.
last=$(printf '%s\n' "$out" | grep -- "trophies: " | tail -1)
case "$last" in
  *"trophies: queue none, pop-up none"*) ;;
  *) fail "the pop-up did not close: $last" ;;
esac
echo "trophy_popup: ok"
