#!/bin/sh
# Two host runs on one save folder: the first continues the sample game save/won_battle, wins the
# grass mine's battle on MAA08 and leaves without saving; the field's auto-save after the battle
# must have written the game, so the second run continues it from the title (closing the
# offline notice of the presents its opening opened) where the battle
# left the player, in the grass, with the first run's frames on the game's counter.
# Usage: autosave_battle.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
fail() {
  echo "autosave_battle: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
cp "$data/save/won_battle/savedata" "$work/savedata" || fail "no sample save $data/save/won_battle/savedata"
cp "$work/savedata" "$work/sample"

# Hashed, so the background loads land in the same frames every run.
out=$("$host" --data "$data" --save "$work" --frames 1645 --hash-every 100 --input "$inputs/won_battle_input.txt" 2>&1) || {
  printf '%s\n' "$out"
  fail "the battle run exited with $?"
}
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "scene entered: SceneBattle" || fail "no battle started"
printf '%s\n' "$out" | grep -q "battle: won " || fail "the battle was not won"
# A won battle gives the field back where it was (level 3); a lost one rebuilds it at home.
printf '%s\n' "$out" | sed -n '/scene entered: SceneBattle/,$p' | grep -q "field: build, level 3" ||
  fail "the field did not come back after a won battle"
cmp -s "$work/sample" "$work/savedata" && fail "the save file is the sample's: nothing was saved"

out=$("$host" --data "$data" --save "$work" --frames 345 --input "$inputs/continue_opened_input.txt" 2>&1) || {
  printf '%s\n' "$out"
  fail "the continuing run exited with $?"
}
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "map: MAA08" || fail "the continue did not enter MAA08"
# The sample save stands at z 353; the battle was met walking from there into the grass.
z=$(printf '%s\n' "$out" | sed -n 's/.*player: state [0-9]* at ([-0-9.]*, [-0-9.]*, \([-0-9.]*\)).*/\1/p' | head -1)
[ -n "$z" ] || fail "no player position in the continued run"
awk -v z="$z" 'BEGIN { exit !(z < 350.0) }' || fail "the continued player stands at z $z, not where the battle was"
counter=$(printf '%s\n' "$out" | sed -n 's/.*game common frame counter \([0-9]*\).*/\1/p' | tail -1)
[ -n "$counter" ] && [ "$counter" -gt 300 ] || fail "the frame counter $counter does not hold the first run's frames"
echo "autosave_battle: ok"
