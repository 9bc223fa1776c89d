#!/bin/sh
# A damaged save on the title: the continue refuses it, keeps it aside, says so in one line on
# the error stream (and in the trace) and shows "The save data is damaged."; the continue is
# then gone (a second tap on its place does nothing), no game is entered, and the new game is
# what the title offers.
# Usage: refused_save.sh HOST DATA WORK
set -u
host="$1"
data="$2"
work="$3"
fail() {
  echo "refused_save: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
head -c 1000 "$data/save/continue/savedata" >"$work/save/savedata"
# The continue, again while the box is up, the box's button, the continue's place once more,
# then the new game.
cat >"$work/input.txt" <<'IN'
60 down 0 270 557
61 up 0 270 557
100 down 0 270 557
101 up 0 270 557
140 down 0 270 602
141 up 0 270 602
180 down 0 270 557
181 up 0 270 557
240 down 0 115 744
241 up 0 115 744
280 down 0 270 672
281 up 0 270 672
IN
"$host" --data "$data" --save "$work/save" --frames 320 --seed 1 --input "$work/input.txt" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out" "$work/err"
[ "$rc" -eq 0 ] || fail "the host exited with $rc"
[ "$(grep -c '^\[frame [0-9]*\] ' "$work/err")" -eq 1 ] || fail "not one line on the error stream"
want="save file $work/save/savedata is cut short or damaged (1000 of 1780856 bytes); kept aside as $work/save/savedata_bad"
grep -qF "warning: corvane: $want" "$work/err" || fail "no line \"$want\" on the error stream"
grep -qF "warning: corvane: $want" "$work/out" || fail "the refusal is not in the trace"
grep -q "scene entered: SceneField" "$work/out" && fail "a refused save led into a game"
grep -q "scene entered: ScenePlayerSetting" "$work/out" || fail "the new game was not offered"
[ -f "$work/save/savedata_bad" ] || fail "the refused file was not kept aside"
[ -f "$work/save/savedata" ] && fail "a save file is back in place"
rm -rf "$work"
echo "refused_save: ok"
