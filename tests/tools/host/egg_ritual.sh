#!/bin/sh
# The egg ritual of the foreign masters, once from the host: a new game with the online service
# started in the host walks into the masters' herald's ring on MAA08; the hub's own master
# profile uploads the master with the party it shows, which opens the hub's egg row; the hub's
# guidance gives a White Egg; Egg ritual opens the ritual over the hub, its back button returns
# to the hub, Leave closes it. The hub with the egg row open, the ritual and the hub it returns
# to are kept as pictures in WORK.
# Usage: egg_ritual.sh HOST DATA WORK INPUT_DIR SETTINGS
set -u
. "$(dirname "$0")/trace_checks.sh"
host="$1"
data="$2"
work="$3"
inputs="$4"
settings="$5"
fail() {
  echo "egg_ritual: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
out=$("$host" --data "$data" --save "$work/save" --frames 1800 --seed 1 --input "$inputs/egg_ritual_input.txt" \
  --service start --service-settings "$settings" \
  --screenshot "1529:$work/hub.png" --screenshot "1660:$work/ritual.png" --screenshot "1735:$work/back.png" 2>&1) || {
  printf '%s\n' "$out" | tail -20
  fail "the run exited with $?"
}
printf '%s\n' "$out" >"$work/trace.txt"
# In this order: the service, the field, the hub, the profile over it, the upload's save, the
# hub again, the ritual over the hub (opened by the egg row, after the profile), the hub again,
# the field running again.
in_order "$out" \
  "(started here)" \
  "map: MAA08, world 7" \
  "display: open menu 0, menus 2, field stop 0" \
  "display: open menu 0, menus 3, field stop 0" \
  "corvane: save: saved" \
  "display: open menu 0, menus 2, field stop 0" \
  "input: down 0 (270,430)" \
  "display: open menu 0, menus 3, field stop 0" \
  "input: down 0 (30,82)" \
  "display: open menu 0, menus 2, field stop 0" \
  "display: open menu 0, menus 1, field stop -1"
for p in hub ritual back; do [ -s "$work/$p.png" ] || fail "no picture $p.png"; done
echo "egg_ritual: ok"
