#!/bin/sh
# Two host runs on one save folder: the first continues the sample game, saves from the field's
# root menu and leaves; the file it wrote must be a whole save ("stsk", version 3, 1,780,856
# bytes); the second run continues it from the title into its field (a load checks both sums
# and sets a file that fails them aside, so the continue would not get there).
# With "new" the first run is a new game instead (newgame_save_input.txt): its opening gives
# the first monster, so the root menu saves it, and the second run continues it on MAA08
# (continue_opened_input.txt: offline, the opened present box's fetch fails at the title).
# Usage: save_continue.sh HOST DATA WORK INPUT_DIR [new]
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
mode="${5:-continue}"
if [ "$mode" = new ]; then
  first_input=newgame_save_input.txt
  continue_input=continue_opened_input.txt
  first_frames=1047
  first_scenes="scene changes 5 (SceneStartup, Corvane::Scene::TitleSelect, SceneTitle, ScenePlayerSetting, SceneField)"
  map="map: MAA08, world 7"
else
  first_input=save_input.txt
  continue_input=continue_input.txt
  first_frames=485
  first_scenes="scene changes 4 (SceneStartup, Corvane::Scene::TitleSelect, SceneTitle, SceneField)"
  map="map: AWA01, world 0"
fi
fail() {
  echo "save_continue: $*"
  exit 1
}
# want TRACE TEXT...: every text must be in the trace.
want() {
  trace="$1"
  shift
  for w in "$@"; do
    printf '%s\n' "$trace" | grep -q -- "$w" || fail "missing from the trace: $w"
  done
}
rm -rf "$work"
mkdir -p "$work"
before=0
if [ "$mode" != new ]; then
  cp "$data/save/continue/savedata" "$work/savedata" || fail "no sample save $data/save/continue/savedata"
  before=$(wc -c < "$work/savedata")
fi

out=$("$host" --data "$data" --save "$work" --frames "$first_frames" --input "$inputs/$first_input" 2>&1) || {
  printf '%s\n' "$out"
  fail "the saving run exited with $?"
}
printf '%s\n' "$out"
want "$out" "$first_scenes" "$map" "display: open menu 1, menus 3, field stop 0" \
  "corvane: save: saved $work/savedata (1780856 bytes)"

[ -f "$work/savedata" ] || fail "no save file after the first run"
size=$(wc -c < "$work/savedata")
[ "$size" -eq 1780856 ] || fail "the save file holds $size bytes, not 1780856 (the sample held $before)"
magic=$(head -c 4 "$work/savedata")
[ "$magic" = "stsk" ] || fail "the save file starts with \"$magic\", not \"stsk\""
version=$(od -A n -t u4 -j 4 -N 4 "$work/savedata" | tr -d ' ')
[ "$version" = "3" ] || fail "the save file is version $version, not 3"
stored=$(od -A n -t u4 -j 8 -N 4 "$work/savedata" | tr -d ' ')
[ "$stored" = "$size" ] || fail "the save file names its size $stored, not $size"

out=$("$host" --data "$data" --save "$work" --frames 345 --input "$inputs/$continue_input" 2>&1) || {
  printf '%s\n' "$out"
  fail "the continuing run exited with $?"
}
printf '%s\n' "$out"
want "$out" "scene changes 4 (SceneStartup, Corvane::Scene::TitleSelect, SceneTitle, SceneField)" \
  "$map" "field: running"
[ -f "$work/savedata" ] || fail "the continue set the save file aside"
# The saved game goes on: its frame counter carries the first run's frames past this run's 200.
counter=$(printf '%s\n' "$out" | sed -n 's/.*game common frame counter \([0-9]*\).*/\1/p' | tail -1)
[ -n "$counter" ] && [ "$counter" -gt 200 ] || fail "the frame counter $counter did not carry on from the save"
echo "save_continue: ok"
