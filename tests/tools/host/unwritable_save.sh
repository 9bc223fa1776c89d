#!/bin/sh
# A save folder that exists but cannot be written: the host says so once at the start, the game
# plays on, and the auto-save after the won grass battle says in one line that it failed (the
# player sees its failure message); the save there is kept as it was. Exits 77 (skipped) where
# the folder cannot be made unwritable (a user that neither mode bits nor chattr hold back).
# Usage: unwritable_save.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
fail() {
  echo "unwritable_save: $*"
  exit 1
}
unlock() { chattr -i "$work/save" 2>/dev/null; chmod 0755 "$work/save" 2>/dev/null; }
[ -d "$work/save" ] && unlock
rm -rf "$work"
mkdir -p "$work/save"
cp "$data/save/won_battle/savedata" "$work/save/savedata" || fail "no sample save $data/save/won_battle/savedata"
cp "$work/save/savedata" "$work/sample"
chmod 0555 "$work/save"
if touch "$work/save/probe" 2>/dev/null; then
  rm -f "$work/save/probe"
  chmod 0755 "$work/save"
  chattr +i "$work/save" 2>/dev/null
  if touch "$work/save/probe" 2>/dev/null; then
    rm -f "$work/save/probe"
    unlock
    echo "unwritable_save: skipped: this user writes into any folder"
    exit 77
  fi
fi
"$host" --data "$data" --save "$work/save" --frames 1380 --seed 1 --input "$inputs/won_battle_input.txt" \
  >"$work/out" 2>"$work/err"
rc=$?
unlock
cat "$work/err"
[ "$rc" -eq 0 ] || fail "the host exited with $rc"
grep -q "battle: won " "$work/out" || fail "the battle was not won"
start="warning: the save folder \"$work/save\" cannot be written"
[ "$(head -n 1 "$work/err" | grep -c "^\[frame 0\] $start")" -eq 1 ] || fail "no line \"$start\" at the start"
failed="warning: corvane: save: $work/save/savedata not saved ("
[ "$(grep -c "^\[frame [0-9]*\] $failed" "$work/err")" -eq 1 ] || fail "not one line \"$failed...\" for the auto-save"
[ "$(grep -c '^\[frame [0-9]*\] ' "$work/err")" -eq 2 ] || fail "other lines on the error stream"
cmp -s "$work/sample" "$work/save/savedata" || fail "the kept save was changed"
rm -rf "$work"
echo "unwritable_save: ok"
