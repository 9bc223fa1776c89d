#!/bin/sh
# A damaged save at the start: the first title screen's check refuses it, keeps it aside, says so
# in one line on the error stream (and in the trace), writes a fresh record in its place and
# tells the player; no game is entered, and the new game is what the title offers.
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
# The first title screen sets the refused file aside and makes a fresh record: its warning's OK
# once the warning's musical effect has ended, the logos and the start notice, then the title,
# which offers no continue of the fresh record: tap to start, New Game and its confirmation.
cat >"$work/input.txt" <<'IN'
120 down 0 270 601
121 up 0 270 601
152 down 0 270 480
153 up 0 270 480
202 down 0 270 480
203 up 0 270 480
230 down 0 270 480
231 up 0 270 480
300 down 0 270 480
301 up 0 270 480
344 down 0 270 535
345 up 0 270 535
360 down 0 270 601
361 up 0 270 601
IN
"$host" --data "$data" --save "$work/save" --frames 440 --seed 1 --input "$work/input.txt" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out" "$work/err"
[ "$rc" -eq 0 ] || fail "the host exited with $rc"
[ "$(grep -c '^\[frame [0-9]*\] ' "$work/err")" -eq 1 ] || fail "not one line on the error stream"
want="save file $work/save/savedata is cut short (1000 of the 1334040 bytes its header names); kept aside as $work/save/savedata_bad"
grep -qF "warning: corvane: $want" "$work/err" || fail "no line \"$want\" on the error stream"
grep -qF "warning: corvane: $want" "$work/out" || fail "the refusal is not in the trace"
grep -q "scene entered: SceneField" "$work/out" && fail "a refused save led into a game"
grep -q "scene entered: ScenePlayerSetting" "$work/out" || fail "the new game was not offered"
[ -f "$work/save/savedata_bad" ] || fail "the refused file was not kept aside"
[ "$(wc -c <"$work/save/savedata")" -eq 1780856 ] || fail "no fresh record in place of the refused file"
[ "$(wc -c <"$work/save/savedata_bad")" -eq 1000 ] || fail "the refused file was not kept whole"
rm -rf "$work"
echo "refused_save: ok"
