#!/bin/sh
# The input script's wait on the built-in demo: a wait holds the later events and the run's end
# until its line is traced (the lines since the event before it count) or its limit runs out;
# a script with waits is neither recorded nor replayed. SIGUSR1 is traced for a wait to see.
# Usage: wait_input.sh HOST DATA WORK
set -u
host="$1"
data="$2"
work="$3"
fail() {
  echo "wait_input: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/save"
# The touch line of frame 2 comes before the wait: the up follows in the frame after the wait's.
# The second wait's line never comes: its 40 frames run out, and the last touch and the end move on.
printf '2 down 0 10 10\n3 wait 50 demo: touch 0 down\n4 up 0 10 10\n6 wait 40 never traced\n7 down 1 20 20\n8 up 1 20 20\n' \
  >"$work/wait.txt"
out=$("$host" --demo --data "$data" --save "$work/save" --frames 10 --input "$work/wait.txt" 2>&1) || fail "exit $?: $out"
for w in "[frame 2] input: down 0 (10,10)" "[frame 3] input: wait for \"demo: touch 0 down\"" "[frame 5] input: up 0 (10,10)" \
  "[frame 7] input: wait for \"never traced\"" "[frame 46] input: wait for \"never traced\" ran out after 40 frames" \
  "[frame 48] input: down 1 (20,20)" "host: frames run 51 "; do
  printf '%s\n' "$out" | grep -q -F -- "$w" || { printf '%s\n' "$out"; fail "missing: $w"; }
done
# Another program's word: a wait for the host's SIGUSR1 line ends once the signal comes, and a
# wait begun after it sees it at once.
printf '2 wait 100000 host: signal USR1\n3 down 0 10 10\n4 up 0 10 10\n6 wait 3000 host: signal USR1\n7 down 1 20 20\n' \
  >"$work/signal.txt"
"$host" --demo --data "$data" --save "$work/save" --frames 10 --input "$work/signal.txt" >"$work/signal.out" 2>&1 &
pid=$!
tries=0
until grep -q -F 'input: wait for "host: signal USR1"' "$work/signal.out"; do
  tries=$((tries + 1))
  [ "$tries" -le 300 ] && kill -0 "$pid" 2>/dev/null || { kill "$pid" 2>/dev/null; cat "$work/signal.out"; fail "the host never waited for the signal"; }
  sleep 0.1
done
sleep 0.2
grep -q -F "input: down 0" "$work/signal.out" && { kill "$pid"; cat "$work/signal.out"; fail "the wait ended before the signal"; }
kill -USR1 "$pid"
wait "$pid" || { cat "$work/signal.out"; fail "the signalled host exited with $?"; }
grep -q "ran out" "$work/signal.out" && { cat "$work/signal.out"; fail "a wait for the signal ran out"; }
for w in "host: signal USR1, 1 in all" "input: down 0 (10,10)" "input: down 1 (20,20)"; do
  grep -q -F -- "$w" "$work/signal.out" || { cat "$work/signal.out"; fail "signalled, missing: $w"; }
done
err=$("$host" --demo --data "$data" --save "$work/save" --frames 10 --input "$work/wait.txt" --record "$work/w.replay" 2>&1)
[ $? -eq 1 ] || fail "a waiting script was recorded"
printf '%s\n' "$err" | grep -q "wait.txt: a script with wait events cannot be recorded or replayed" || fail "recorded: $err"
echo "wait_input: ok"
