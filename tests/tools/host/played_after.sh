#!/bin/sh
# A part of the played way that continues from the save played.replay writes: played.replay
# from an empty folder, then NAME.replay on that save must give its recorded state hashes and
# trace each EXPECTED text, in the order given, and none of the texts given with --absent.
# A replay that holds the online service takes the service's settings with --settings.
# Usage: played_after.sh NAME HOST DATA WORK INPUT_DIR [--settings FILE] [--absent TEXT]... [EXPECTED...]
set -u
. "$(dirname "$0")/trace_checks.sh"
name="$1"
host="$2"
data="$3"
work="$4"
here="$5"
shift 5
settings=
absent=
while [ $# -gt 0 ]; do
  case "$1" in
    --settings) settings="$2"; shift 2 ;;
    --absent) absent="$absent$2
"; shift 2 ;;
    *) break ;;
  esac
done
fail() {
  echo "$name: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
"$host" --data "$data" --save "$work" --replay "$here/played.replay" --trace off >/dev/null \
  || fail "played.replay exited with $?; re-record them all: tests/tools/host/rerecord.sh played"
out=$("$host" --data "$data" --save "$work" --replay "$here/$name.replay" ${settings:+--service-settings "$settings"} 2>&1)
rc=$?
if [ "$rc" -ne 0 ]; then
  printf '%s\n' "$out" | tail -20
  fail "$name.replay exited with $rc; re-record it after played: tests/tools/host/rerecord.sh $name"
fi
in_order "$out" "$@"
printf '%s' "$absent" | while IFS= read -r text; do
  if printf '%s\n' "$out" | grep -q -F -- "$text"; then fail "the trace holds \"$text\""; fi
done || exit 1
echo "$name: ok"
