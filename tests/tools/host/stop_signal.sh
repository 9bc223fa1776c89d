#!/bin/sh
# A host with its own online service stopped by SIGINT (Ctrl-C) once the game runs, and by
# SIGTERM as soon as the service is up (the launch still on its way): each run ends by that
# signal after its summary, and the service's folder (certificate and key) is gone from the
# temporary directory.
# Usage: stop_signal.sh HOST DATA WORK SETTINGS
set -u
host="$1"
data="$2"
work="$3"
settings="$4"
rm -rf "$work"
mkdir -p "$work"
failed=0
# stop SIGNAL CODE TEXT: the host runs until TEXT is traced, then takes SIGNAL and must end by it.
stop() {
  signal="$1" code="$2" text="$3"
  dir="$work/$signal"
  mkdir -p "$dir/tmp"
  TMPDIR="$dir/tmp" "$host" --data "$data" --save "$dir/save" --frames 100000 --realtime --seed 1 \
    --service start --service-settings "$settings" >"$dir/out" 2>"$dir/err" &
  pid=$!
  tries=0
  until grep -qF -- "$text" "$dir/out" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "stop_signal: $signal: \"$text\" never traced:"; cat "$dir/out" "$dir/err"
      kill -KILL "$pid" 2>/dev/null
      failed=1
      return
    fi
    sleep 0.05
  done
  kill -s "$signal" "$pid"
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
[ "$failed" -eq 0 ] && { rm -rf "$work"; echo "stop_signal: ok"; }
exit "$failed"
