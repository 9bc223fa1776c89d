#!/bin/sh
# Runs the host under valgrind's memory checker and wants the host's own exit code: a freed
# pointer the optimised build leaves in place shows only there, not under ASan. Memory lost
# for good at exit counts as an error too, unless the Java VM allocated it (valgrind.supp).
# Usage: valgrind.sh EXPECTED_EXIT_CODE HOST [host options]
set -u
want="$1"
host="$2"
shift 2
here=$(dirname "$0")
# The VM only interprets (the host gives it one collector thread already): under valgrind its
# compiler threads cost a third of the run and check nothing of ours (its code is suppressed in
# valgrind.supp).
JAVA_TOOL_OPTIONS="${JAVA_TOOL_OPTIONS:-} -Xint -XX:-UsePerfData"
export JAVA_TOOL_OPTIONS
valgrind --quiet --error-exitcode=99 --suppressions="$here/valgrind.supp" --num-callers=30 \
  --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite "$host" "$@"
rc=$?
if [ "$rc" -eq 99 ]; then
  echo "valgrind: memory errors or leaks (above)"
  exit 1
fi
if [ "$rc" -ne "$want" ]; then
  echo "valgrind: the host exited with $rc, not $want"
  exit 1
fi
echo "valgrind: clean, exit $rc"
