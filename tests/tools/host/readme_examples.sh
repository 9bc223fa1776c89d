#!/bin/sh
# Runs the host README's by-hand examples as they stand there: the save and continue of the
# sample game, then the giant monster's picture. Each block is the indented lines after its
# heading; the host, the data folder, the input scripts and the build folder are swapped for the
# test's, nothing else. The save must be written and continued into its field, the giant traced
# asleep and its picture written.
# Usage: readme_examples.sh HOST DATA WORK INPUT_DIR README
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
readme="$5"
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "readme_examples: $*"
  exit 1
}
# block HEADING: the README's first indented block after the line holding HEADING, one command a
# line, with the paths swapped.
block() {
  awk -v heading="$1" 'index($0, heading) { found = 1; next }
    found && /^    [^ ]/ { inside = 1; sub(/^    /, ""); print; next }
    inside { exit }' "$readme" |
    sed -e "s|build/run/tools/host/corvane_host|@HOST@|g" -e "s|build/rom|@DATA@|g" \
      -e "s|tests/tools/host/|@INPUTS@/|g" -e "s|build/|@WORK@/|g" \
      -e "s|@HOST@|$host|g" -e "s|@DATA@|$data|g" -e "s|@INPUTS@|$inputs|g" -e "s|@WORK@|$work|g"
}
# run NAME HEADING WANTED...: every line of the block must succeed, its output holding each text.
run() {
  name="$1" heading="$2"
  shift 2
  block "$heading" >"$work/$name.sh"
  [ "$(grep -c . "$work/$name.sh")" -ge 2 ] || fail "$name: no commands after \"$heading\" in $readme"
  : >"$work/$name.out"
  while IFS= read -r line; do
    echo "readme_examples: $name: $line"
    sh -c "$line" >>"$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "$name: failed: $line"; }
  done <"$work/$name.sh"
  for w in "$@"; do
    grep -qF -- "$w" "$work/$name.out" || { cat "$work/$name.out"; fail "$name: missing from the trace: $w"; }
  done
}
run save "**Save and continue.**" "corvane: save: saved $work/save_demo/savedata (1780856 bytes)" \
  "host: frames run 345" "map: AWA01, world 0" "field: running"
# Both runs entered the field: the first to save there, the second from the saved file.
[ "$(grep -c "scene entered: SceneField" "$work/save.out")" -eq 2 ] || fail "save: not both runs entered the field"
run giant "**The giant monster.**" "giant: AWA01 state 0 point 0 no monster"
[ -s "$work/giant.png" ] || fail "giant: no picture $work/giant.png"
rm -rf "$work"
echo "readme_examples: ok"
