#!/bin/sh
# Continues the sample game with the host's own online service (save/continue): the field's
# root menu goes online, the game is saved and the online top opens; it shows the player's ID
# and its four buttons once the service says online battles are open, and its first button
# opens the player ID entry. The run ends cleanly in the online scene.
# Usage: online_top.sh HOST DATA WORK INPUT_DIR SETTINGS
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
settings="$5"
fail() {
  echo "online_top: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
cp "$data/save/continue/savedata" "$work/savedata" || fail "no sample save $data/save/continue/savedata"
out=$("$host" --data "$data" --save "$work" --frames 860 --input "$inputs/online_top_input.txt" \
  --service start --service-settings "$settings" 2>&1) || {
  printf '%s\n' "$out"
  fail "the run exited with $?"
}
printf '%s\n' "$out"
for w in "(started here)" "corvane: scene entered: SceneWiFiTop" "online: top, waiting" \
  "online: player ID entry"; do
  printf '%s\n' "$out" | grep -q -F -- "$w" || fail "missing from the trace: $w"
done
top=$(printf '%s\n' "$out" | grep -- "online: top, player ID") || fail "the online top never became usable"
printf '%s\n' "$top" | grep -q -E -- "player ID [0-9]{3},[0-9]{3},[0-9]{3}, buttons \[Enter a player ID\] \[Any opponent\] \[Ranked battle\] \[Profile\]$" ||
  fail "the online top shows: $top"
# The ID entry comes after the top, not before it.
first=$(printf '%s\n' "$out" | grep -n -F -- "online: top, player ID" | head -1 | cut -d: -f1)
entry=$(printf '%s\n' "$out" | grep -n -F -- "online: player ID entry" | head -1 | cut -d: -f1)
[ "$first" -lt "$entry" ] || fail "the ID entry opened before the top was usable"
echo "online_top: ok"
