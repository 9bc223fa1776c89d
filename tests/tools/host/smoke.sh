#!/bin/sh
# Runs the host with the scripted input and checks that it ran clean and saw the input.
# Usage: smoke.sh HOST [host options]
set -u
host="$1"
shift
out=$("$host" "$@" 2>&1)
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne 0 ]; then
  echo "smoke: the host exited with $rc"
  exit 1
fi
for want in "frames run 300 " "scene: DemoScene" "demo: touch 0 down" "demo: touch 0 up" "demo: touch 0 cancelled" \
  "demo: back key" "message box: \[demo\]"; do
  if ! printf '%s\n' "$out" | grep -q -- "$want"; then
    echo "smoke: missing from the trace: $want"
    exit 1
  fi
done
echo "smoke: ok"
