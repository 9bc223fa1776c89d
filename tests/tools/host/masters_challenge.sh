#!/bin/sh
# The masters' challenges, on a copy of the sample save save/masters with the online service
# started in the host; walking into the herald's ring opens the hub, whose update, egg ritual and
# master rows answer to the saved master's party.
#   list:   the update fetches ten masters and closes the hub; a talk to the herald opens it
#           again, Masters met lists them and Yes to the first one's challenge closes the screen,
#           after which the herald's script starts the battle against it.
#   invite: the hub's own profile uploads the master, Leave; the masters' envoy, there as the
#           master has a party, opens the invitation from its ring; the player ID typed fetches
#           that master, and Yes to its challenge starts the battle from the envoy's script.
# The screens and the battle are kept as pictures in WORK.
# Usage: masters_challenge.sh HOST DATA WORK INPUT_DIR SETTINGS list|invite
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
data="$2"
work="$3"
inputs="$4"
settings="$5"
mode="$6"
fail() {
  echo "masters_challenge $mode: $*"
  exit 1
}
case "$mode" in
  list) input=masters_challenge_input.txt; frames=1300
    set -- --screenshot "790:$work/hub.png" --screenshot "1140:$work/challenge.png" --screenshot "1290:$work/battle.png" ;;
  invite) input=masters_invite_input.txt; frames=1600
    set -- --screenshot "1160:$work/invitation.png" --screenshot "1360:$work/invited.png" \
      --screenshot "1560:$work/battle.png" ;;
  *) fail "no mode $mode" ;;
esac
rm -rf "$work"
mkdir -p "$work/save"
cp "$data/save/masters/savedata" "$work/save/savedata" || fail "no sample save $data/save/masters/savedata"
out=$("$host" --data "$data" --save "$work/save" --frames "$frames" --seed 1 --input "$inputs/$input" \
  --service start --service-settings "$settings" "$@" 2>&1) || {
  rc=$?
  printf '%s\n' "$out" | tail -20
  fail "the run exited with $rc"
}
printf '%s\n' "$out" >"$work/trace.txt"
# In this order: the service, the field, the hub over the stopped field; then (list) the
# update's save, the field again, the hub opened by the talk, the master list over it and the
# challenge's Yes, or (invite) the upload's save, Leave, the invitation opened by the envoy's
# ring, the input box over it, the fetched master's save and the challenge's Yes; the field
# leaving for the battle and the battle's command menu.
in_order "$out" "(started here)" "map: MAA08, world 7" "display: open menu 0, menus 2, field stop 0"
case "$mode" in
  list) in_order "$out" "display: open menu 0, menus 2, field stop 0" \
      "input: up 0 (162,602)" \
      "corvane: save: saved" \
      "display: open menu 0, menus 1, field stop -1" \
      "input: up 0 (115,832)" \
      "display: open menu 0, menus 2, field stop 0" \
      "input: up 0 (270,343)" \
      "display: open menu 0, menus 3, field stop 0" \
      "input: up 0 (162,602)" ;;
  invite) in_order "$out" "display: open menu 0, menus 2, field stop 0" \
      "input: up 0 (270,859)" \
      "corvane: save: saved" \
      "input: up 0 (270,559)" \
      "display: open menu 0, menus 1, field stop -1" \
      "input: stick -1.00 0.000" \
      "display: open menu 0, menus 2, field stop 0" \
      "display: open menu 0, menus 3, field stop 0" \
      "input: type" \
      "display: open menu 0, menus 2, field stop 0" \
      "corvane: save: saved" \
      "input: up 0 (162,602)" ;;
esac
in_order "$out" "field: exit" "corvane: scene entered: SceneBattle" "battle menu: menus 1, command 0, waiting"
# No wild party: the only battle is the one the challenge starts.
[ "$(printf '%s\n' "$out" | grep -c -F 'scene entered: SceneBattle')" -eq 1 ] || fail "more than one battle"
for p in "$work"/*.png; do [ -s "$p" ] || fail "an empty picture $p"; done
echo "masters_challenge $mode: ok"
