#!/bin/sh
# Runs the host under valgrind's memory checker and wants the host's own exit code: a freed
# pointer the optimised build leaves in place shows only there, not under ASan.
# Usage: valgrind.sh EXPECTED_EXIT_CODE HOST [host options]
set -u
want="$1"
host="$2"
shift 2
here=$(dirname "$0")
valgrind --quiet --error-exitcode=99 --suppressions="$here/valgrind.supp" --num-callers=30 "$host" "$@"
rc=$?
if [ "$rc" -eq 99 ]; then
  echo "valgrind: memory errors (above)"
  exit 1
fi
if [ "$rc" -ne "$want" ]; then
  echo "valgrind: the host exited with $rc, not $want"
  exit 1
fi
echo "valgrind: clean, exit $rc"
