#!/bin/sh
# The join's farm branch, on a copy of the sample save save/join_full (party and standby full):
# the won battle's monster is named, fits in neither row, and the organisation screen opens
# over the name entry with its tutorial (it tells what to tap); past it, the new monster is
# dragged into the party and OK closes the screen; the field's auto-save follows. The
# organisation screen, the second tutorial page and the new monster on its way to the party are
# kept as pictures in WORK.
# Usage: join_full.sh HOST DATA WORK INPUT_DIR
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
data="$2"
work="$3"
inputs="$4"
fail() {
  echo "join_full: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
cp "$data/save/join_full/savedata" "$work/save/savedata" || fail "no sample save $data/save/join_full/savedata"
out=$("$host" --data "$data" --save "$work/save" --frames 1600 --seed 1 --input "$inputs/join_full_input.txt" \
  --screenshot "1340:$work/tutorial.png" --screenshot "1420:$work/organise.png" \
  --screenshot "1462:$work/dragged.png" 2>&1) || {
  rc=$?
  printf '%s\n' "$out" | tail -20
  fail "the run exited with $rc"
}
printf '%s\n' "$out" >"$work/trace.txt"
# In this order: the battle's result, the join question, the name entry (3 menus), the
# organisation screen over it (4), its tutorial (5) and the screen again (4), OK: closed down
# to the battle's result (2), the field, the battle won, the auto-save.
in_order "$out" \
  "corvane: scene entered: SceneBattle" \
  "battle menu: menus 2" \
  "battle menu: menus 3" \
  "input: return" \
  "input: up 0 (270,487)" \
  "battle menu: menus 4" \
  "battle menu: menus 5" \
  "input: up 0 (270,688)" \
  "input: up 0 (270,688)" \
  "battle menu: menus 4" \
  "input: up 0 (453,426)" \
  "battle menu: menus 2" \
  "corvane: scene entered: SceneField" \
  "battle: won" \
  "corvane: save: saved"
# The party had room in the join save: here it has none, so the screen is not skipped.
[ "$(printf '%s\n' "$out" | grep -c -F 'battle menu: menus 5')" -eq 1 ] || fail "the tutorial did not open once"
for p in tutorial organise dragged; do [ -s "$work/$p.png" ] || fail "no picture $p.png"; done
echo "join_full: ok"
