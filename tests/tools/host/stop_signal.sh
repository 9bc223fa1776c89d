#!/bin/sh
# A host with its own online service stopped by SIGINT (Ctrl-C) once the game runs, and by
# SIGTERM as soon as the service is up (the launch still on its way): each run ends by that
# signal after its summary, and the service's folder (certificate and key) is gone from the
# temporary directory. Two signals at once end it at once.
# Usage: stop_signal.sh HOST DATA WORK SETTINGS
set -u
host="$1"
data="$2"
work="$3"
settings="$4"
rm -rf "$work"
mkdir -p "$work"
failed=0
# start NAME TEXT: a host in "$work/NAME" that has traced TEXT, its process id in $pid; false if it
# never does.
start() {
  dir="$work/$1"
  mkdir -p "$dir/tmp"
  TMPDIR="$dir/tmp" "$host" --data "$data" --save "$dir/save" --frames 100000 --realtime --seed 1 \
    --service start --service-settings "$settings" >"$dir/out" 2>"$dir/err" &
  pid=$!
  tries=0
  until grep -qF -- "$2" "$dir/out" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "stop_signal: $1: \"$2\" never traced:"; cat "$dir/out" "$dir/err"
      kill -KILL "$pid" 2>/dev/null
      failed=1
      return 1
    fi
    sleep 0.05
  done
}
# ended: waits for the host, its exit code in $rc.
ended() {
  # A host that does not take the signal (a background job of this shell ignores SIGINT unless
  # it does) would run on: ten seconds, then it is killed.
  tries=0
  while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 200 ]; do
    tries=$((tries + 1))
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  rc=$?
}
# stop SIGNAL CODE TEXT: the host runs until TEXT is traced, then takes SIGNAL and must end by it.
stop() {
  signal="$1" code="$2"
  start "$signal" "$3" || return
  kill -s "$signal" "$pid"
  ended
  left=$(ls -A "$dir/tmp")
  if [ "$rc" -ne "$code" ]; then echo "stop_signal: $signal: exit $rc, wanted $code"; failed=1; fi
  if ! grep -q "host: stopped by SIG$signal" "$dir/out"; then echo "stop_signal: $signal: no stop line"; failed=1; fi
  if ! grep -q "^host: frames run [0-9]* " "$dir/out"; then echo "stop_signal: $signal: no summary"; failed=1; fi
  if [ -n "$left" ]; then echo "stop_signal: $signal: left in the temporary directory: $left"; failed=1; fi
  if [ -s "$dir/err" ]; then echo "stop_signal: $signal: on the error stream:"; cat "$dir/err"; failed=1; fi
  [ "$failed" -eq 0 ] || tail -n 5 "$dir/out"
  echo "stop_signal: $signal: exit $rc, $(grep "host: stopped by" "$dir/out")"
}
stop INT 130 "scene entered: Corvane::Scene::TitleSelect"
stop TERM 143 "(started here)"
# A second signal before the run reached its next frame ends the process at once, without the
# summary.
if start twice "scene entered: Corvane::Scene::TitleSelect"; then
  kill -s INT "$pid"
  kill -s TERM "$pid"
  ended
  if { [ "$rc" -ne 130 ] && [ "$rc" -ne 143 ]; } || grep -q "^host: frames run" "$dir/out"; then
    echo "stop_signal: two signals: exit $rc, wanted 130 or 143 without the summary"; failed=1
  fi
  echo "stop_signal: two signals: exit $rc"
fi
[ "$failed" -eq 0 ] && { rm -rf "$work"; echo "stop_signal: ok"; }
exit "$failed"
