#!/bin/sh
# A subdue key's boss on the navigation map, on a copy of the sample save save/bossquest: the
# held custom key ("Silent" and "Spiral", whose mission is to subdue a boss) is taken through
# the key door in quest mode ("Play normally"); in its world, the meadow KAA01, the boss stands
# on one of the boss points and the navigation map marks it with the goal icon. The map with
# the marker is kept as a picture in WORK.
# Usage: boss_marker.sh HOST DATA WORK INPUT_DIR
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
data="$2"
work="$3"
inputs="$4"
fail() {
  echo "boss_marker: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
cp "$data/save/bossquest/savedata" "$work/save/savedata" || fail "no sample save $data/save/bossquest/savedata"
out=$("$host" --data "$data" --save "$work/save" --frames 630 --seed 1 --input "$inputs/boss_marker_input.txt" \
  --screenshot "620:$work/navi_map.png" 2>&1) || {
  rc=$?
  printf '%s\n' "$out" | tail -20
  fail "the run exited with $rc"
}
printf '%s\n' "$out" >"$work/trace.txt"
# Without the key no boss is marked in MAA08; in KAA01 the boss point (-250, -220), map
# (-250, 220) at the meadow's scale 0.5, carries the marker.
in_order "$out" \
  "corvane: scene entered: SceneField" \
  "map: MAA08, world 7" \
  "navi map: no boss" \
  "map: KAA01, world -1" \
  "navi map: boss at (-250, -220); marker navi_ic_goal (-250, 220)"
[ "$(printf '%s\n' "$out" | grep -c -F "marker navi_ic_goal")" = 1 ] || fail "not one goal marker"
[ -s "$work/navi_map.png" ] || fail "no picture navi_map.png"
echo "boss_marker: ok"
