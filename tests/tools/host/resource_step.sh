#!/bin/sh
# The played run's first part on data built with the builder's --resource-step: the title's tap
# to start checks the expansion files, the host's phone downloads them (the progress is kept as
# a picture in WORK) and they mount; the played input, held until the step is through, then
# goes on as ever: the hero and name, the field of MAA08, the walk into the tall grass and its
# battle.
# Usage: resource_step.sh HOST ROMGEN SOURCE WORK INPUT_DIR
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
romgen="$2"
source="$3"
work="$4"
inputs="$5"
fail() {
  echo "resource_step: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
"$romgen" --source "$source" --out "$work/rom" --resource-step >"$work/romgen.txt" 2>&1 || fail "the builder failed: $(tail -3 "$work/romgen.txt")"
[ -f "$work/rom/FirstResorceChecker" ] || fail "the builder wrote no marker file"
# The played input, its later events held after the tap to start until the step is through.
awk '{ print } $0 == "162 up 0 270 480" { print "163 wait 300 title: resource step 9" }' "$inputs/played_input.txt" >"$work/input.txt"
grep -q "wait 300" "$work/input.txt" || fail "played_input.txt has no tap to start at frame 162"
out=$("$host" --data "$work/rom" --save "$work/save" --frames 1100 --seed 1 --input "$work/input.txt" \
  --screenshot "200:$work/download.png" --screenshot "1050:$work/field.png" 2>&1) || {
  rc=$?
  printf '%s\n' "$out" | tail -20
  fail "the run exited with $rc"
}
printf '%s\n' "$out" >"$work/trace.txt"
# In this order: the download (4, 5), the phone's delivery, the settling (6), the read and the
# mount (7, 8), the step through (9); then the player setting, the field and the battle.
in_order "$out" \
  "corvane: scene entered: SceneTitle" \
  "input: up 0 (270,480)" \
  "title: resource step 4" \
  "title: resource step 5" \
  "phone: download ended, main.obb delivered" \
  "title: resource step 6" \
  "title: resource step 7" \
  "title: resource step 8" \
  "title: resource step 9" \
  "corvane: scene entered: ScenePlayerSetting" \
  "input: type" \
  "corvane: scene entered: SceneField" \
  "map: MAA08, world 7" \
  "corvane: scene entered: SceneBattle" \
  "battle menu: menus 1, command 0, waiting"
# A failed step goes back to tap to start with a notice (state 1): never here.
printf '%s\n' "$out" | grep -q -F "title: resource step 1" && fail "the step failed"
for p in download field; do [ -s "$work/$p.png" ] || fail "no picture $p.png"; done
echo "resource_step: ok"
