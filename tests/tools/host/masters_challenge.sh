#!/bin/sh
# The masters' challenge, on a copy of the sample save save/masters with the online service
# started in the host: walking into the herald's ring opens the hub, whose update, egg ritual
# and master rows answer to the saved master's party; the update fetches ten masters and closes
# the hub; a talk to the herald opens it again, Masters met lists them and Yes to the first
# one's challenge closes the screen, after which the herald's script starts the battle against
# it. The hub with its rows, the challenge question and the battle are kept as pictures in WORK.
# Usage: masters_challenge.sh HOST DATA WORK INPUT_DIR SETTINGS
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
data="$2"
work="$3"
inputs="$4"
settings="$5"
fail() {
  echo "masters_challenge: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
cp "$data/save/masters/savedata" "$work/save/savedata" || fail "no sample save $data/save/masters/savedata"
out=$("$host" --data "$data" --save "$work/save" --frames 1300 --seed 1 --input "$inputs/masters_challenge_input.txt" \
  --service start --service-settings "$settings" \
  --screenshot "790:$work/hub.png" --screenshot "1140:$work/challenge.png" --screenshot "1290:$work/battle.png" 2>&1) || {
  rc=$?
  printf '%s\n' "$out" | tail -20
  fail "the run exited with $rc"
}
printf '%s\n' "$out" >"$work/trace.txt"
# In this order: the service, the field, the hub over the stopped field, the update's save, the
# field again, the hub opened by the talk, the master list over it, the challenge's Yes, the
# field leaving for the battle and the battle's command menu.
in_order "$out" \
  "(started here)" \
  "map: MAA08, world 7" \
  "display: open menu 0, menus 2, field stop 0" \
  "input: up 0 (162,602)" \
  "corvane: save: saved" \
  "display: open menu 0, menus 1, field stop -1" \
  "input: up 0 (115,832)" \
  "display: open menu 0, menus 2, field stop 0" \
  "input: up 0 (270,343)" \
  "display: open menu 0, menus 3, field stop 0" \
  "input: up 0 (162,602)" \
  "field: exit" \
  "corvane: scene entered: SceneBattle" \
  "battle menu: menus 1, command 0, waiting"
# No wild party: the only battle is the one the challenge starts.
[ "$(printf '%s\n' "$out" | grep -c -F 'scene entered: SceneBattle')" -eq 1 ] || fail "more than one battle"
for p in hub challenge battle; do [ -s "$work/$p.png" ] || fail "no picture $p.png"; done
echo "masters_challenge: ok"
