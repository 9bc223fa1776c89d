#!/bin/sh
# Runs the host on what a new user may give it by mistake: each run must fail with a non-zero
# exit and one plain line on the error stream (no type names, no source places, no raw
# control bytes), and a trace that cannot be written must fail the run.
# Usage: failures.sh HOST DATA SCRATCH
set -u
host="$1"
data="$2"
scratch="$3"
rm -rf "$scratch"
mkdir -p "$scratch/empty" "$scratch/wrong/readme" "$scratch/save"
echo "not the game's data" >"$scratch/wrong/readme/notes.txt"
printf '5 \033[2Jgone\n' >"$scratch/escape.txt"
failed=0
# expect NAME WANTED-CODE WANTED-TEXT -- host options
expect() {
  name="$1"; want_rc="$2"; want="$3"; shift 4
  err=$("$host" --save "$scratch/save" --frames 5 --trace off "$@" 2>&1 >/dev/null)
  rc=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ "$rc" -ne "$want_rc" ]; then echo "failures: $name: exit $rc, wanted $want_rc"; failed=1; fi
  if ! printf '%s\n' "$err" | grep -q -- "$want"; then echo "failures: $name: no \"$want\" in: $err"; failed=1; fi
  if printf '%s\n' "$err" | grep -q -e 'St[0-9]' -e '\.cpp' -e 'line: ' -e 'func: '; then
    echo "failures: $name: internal text in: $err"; failed=1
  fi
  if printf '%s' "$err" | LC_ALL=C grep -q "$(printf '\033')"; then echo "failures: $name: raw control bytes"; failed=1; fi
  echo "failures: $name: exit $rc, $lines line(s): $err"
}
# expect_line: as expect, and the error stream is that one line alone.
expect_line() {
  expect "$@"
  if [ "$lines" -ne 1 ]; then echo "failures: $1: $lines lines, wanted one"; failed=1; fi
}
: >"$scratch/plain-file"
expect_line "an unknown option" 1 "corvane_host: unknown option \"--framez\" (see --help)\$" -- --data "$data" --framez 3
expect_line "a bad option value" 1 "(see --help)\$" -- --data "$data" --frames -3
expect_line "save folder is a file" 1 "the save folder \"$scratch/plain-file\" is a file, not a folder\$" -- --data "$data" --save "$scratch/plain-file"
expect_line "save folder below a file" 1 "the save folder \"$scratch/plain-file/save\" cannot be made: Not a directory\$" -- --data "$data" --save "$scratch/plain-file/save"
expect "missing data folder" 1 "data folder \"$scratch/none\" not found" -- --data "$scratch/none"
expect "data folder is a file" 1 "not found" -- --data "$scratch/escape.txt"
expect "empty data folder" 1 "data folder \"$scratch/empty\" is empty" -- --data "$scratch/empty"
expect "wrong data folder" 2 "the launch failed: 2D/scene/common/kz_screen_tap.ccreator: not found" -- --data "$scratch/wrong"
expect "input from a device" 1 "/dev/zero: not a regular file" -- --data "$data" --input /dev/zero
expect "input is a folder" 1 "not a regular file" -- --data "$data" --input "$scratch/empty"
expect "input with control bytes" 1 'unknown event "\\x1b\[2Jgone"' -- --data "$data" --input "$scratch/escape.txt"
# A table cut in half runs, but is a warning naming the file on the error stream.
cp -r "$data" "$scratch/cut"
size=$(wc -c <"$scratch/cut/Param/LevelUpTbl.bin")
head -c $((size / 2)) "$data/Param/LevelUpTbl.bin" >"$scratch/cut/Param/LevelUpTbl.bin"
err=$("$host" --data "$scratch/cut" --save "$scratch/save" --frames 3 --trace off 2>&1 >/dev/null)
if ! printf '%s\n' "$err" | grep -q "warning: corvane: table LevelUpTbl: Param/LevelUpTbl.bin is cut short"; then
  echo "failures: a table cut in half: no warning in: $err"; failed=1
fi
# Without a display a window cannot be shown: one line and exit 1 (SDL's invisible drivers only
# when asked for by name).
# A display named but not there (an X one, a Wayland one, without the runtime folder the Wayland
# driver complains of) is that line alone as well: the drivers' own go to the trace.
for display in "-u DISPLAY -u WAYLAND_DISPLAY" "-u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:7394" \
    "-u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=corvane-none"; do
  # shellcheck disable=SC2086
  err=$(env -u SDL_VIDEODRIVER $display "$host" --data "$data" --save "$scratch/save" --frames 3 \
    --trace off --show 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" -ne 1 ] || [ "$(printf '%s\n' "$err" | grep -c .)" -ne 1 ] || ! printf '%s\n' "$err" | grep -q "no window: no display"; then
    echo "failures: --show with $display: exit $rc: $err"; failed=1
  fi
done
if [ -w /dev/full ]; then
  "$host" --data "$data" --save "$scratch/save" --frames 5 >/dev/full 2>"$scratch/full.err"
  rc=$?
  if [ "$rc" -eq 0 ] || ! grep -q "the trace cannot be written" "$scratch/full.err"; then
    echo "failures: a full standard output passed (exit $rc)"; cat "$scratch/full.err"; failed=1
  fi
fi
rm -rf "$scratch"
[ "$failed" -eq 0 ] && echo "failures: ok"
exit "$failed"
