#!/bin/sh
# A new game with the online service started in the host: on MAA08 the player walks up to the
# masters' herald, whose ring opens the masters' hub; its own master profile opens over it and
# goes back, Leave closes the hub; the player walks up to the herald and a tap on the stick
# talks to it, which opens the hub again; Leave, and the player walks on. The hub, the profile
# and the hub opened by the talk are kept as pictures in WORK.
# Usage: masters_hub.sh HOST DATA WORK INPUT_DIR SETTINGS
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
data="$2"
work="$3"
inputs="$4"
settings="$5"
fail() {
  echo "masters_hub: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
out=$("$host" --data "$data" --save "$work/save" --frames 1520 --seed 1 --input "$inputs/masters_input.txt" \
  --service start --service-settings "$settings" \
  --screenshot "1150:$work/hub.png" --screenshot "1200:$work/own_profile.png" --screenshot "1340:$work/talked.png" 2>&1) || {
  printf '%s\n' "$out"
  fail "the run exited with $?"
}
printf '%s\n' "$out" >"$work/trace.txt"
# In this order: the service, the field, the hub over the stopped field, the profile over the
# hub, the hub again, the field running again, the hub opened by the talk, the field running
# again and the player walking on.
in_order "$out" \
  "(started here)" \
  "map: MAA08, world 7" \
  "display: open menu 0, menus 2, field stop 0" \
  "display: open menu 0, menus 3, field stop 0" \
  "display: open menu 0, menus 2, field stop 0" \
  "display: open menu 0, menus 1, field stop -1" \
  "input: down 0 (115,832)" \
  "display: open menu 0, menus 2, field stop 0" \
  "display: open menu 0, menus 1, field stop -1" \
  "player: state 4 at"
# The profile opens once, and leaving the hub does not send the player standing in the ring
# back in: only the talk opens it again.
[ "$(printf '%s\n' "$out" | grep -c -F 'display: open menu 0, menus 3')" -eq 1 ] || fail "the profile opened again"
reopened=$(printf '%s\n' "$out" | awk '/display: open menu 0, menus 3/ { profile = 1 }
  profile && /display: open menu 0, menus 1, field stop -1/ { left = 1 } /input: down 0 \(115,832\)/ { exit }
  left && /display: open menu 0, menus 2/ { print }')
[ -z "$reopened" ] || fail "the ring opened the hub again: $reopened"
for p in hub own_profile talked; do [ -s "$work/$p.png" ] || fail "no picture $p.png"; done
echo "masters_hub: ok"
