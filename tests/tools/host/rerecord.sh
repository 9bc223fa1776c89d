#!/bin/sh
# Re-records a kept replay on purpose, after a change that is meant to change what the game
# does in it (or after editing its input script):
#
#   tests/tools/host/rerecord.sh boot|newgame|walk|menu|battle|monsters|giant|join|played|played_continue|played_breeding [BUILD_DIR]
#
# It builds the sample data afresh with BUILD_DIR's data builder (default build/release), plays
# the run again into an empty save folder with the replay's options, seeds and clock and the
# input script beside it (boot: smoke_input.txt, newgame: newgame_input.txt, walk: walk_input.txt, menu: menu_input.txt, battle: battle_input.txt,
# monsters: monsters_input.txt, giant: giant_input.txt on a copy of the sample save
# save/giant, battle on a copy of save/battle, join: join_input.txt on a copy of save/join, played: played_input.txt, played_continue:
# played_continue_input.txt and played_breeding: played_breeding_input.txt on the save played.replay
# writes; "played" re-records all three), and writes the
# new hashes over the kept file. Without a kept file it records a new one with fresh seeds.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
name=${1:-}
build=${2:-$root/build/release}
case "$name" in
  boot) input=smoke_input.txt; frames=431 ;;
  newgame) input=newgame_input.txt; frames=907 ;;
  walk) input=walk_input.txt; frames=957 ;;
  menu) input=menu_input.txt; frames=947 ;;
  battle) input=battle_input.txt; frames=1895; savedata=battle ;;
  monsters) input=monsters_input.txt; frames=1207; seed=2 ;;
  giant) input=giant_input.txt; frames=395; savedata=giant ;;
  join) input=join_input.txt; frames=1295; savedata=join ;;
  played) input=played_input.txt; frames=5177; seed=1 ;;
  played_continue) input=played_continue_input.txt; frames=485; seed=2; after=played ;;
  played_breeding) input=played_breeding_input.txt; frames=1190; seed=3; after=played ;;
  *) echo "usage: $0 boot|newgame|walk|menu|battle|monsters|giant|join|played|played_continue|played_breeding [BUILD_DIR]" >&2; exit 1 ;;
esac
host="$build/tools/host/corvane_host"
romgen="$build/tools/romgen/romgen"
for tool in "$host" "$romgen"; do
  [ -x "$tool" ] || { echo "$0: $tool is not built (cmake --build $build)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$romgen" --source "$root/data/sample" --out "$work/rom" >/dev/null
mkdir "$work/save"
if [ -n "${savedata:-}" ]; then cp "$work/rom/save/$savedata/savedata" "$work/save/savedata"; fi
# The continue starts from the save its first part writes.
if [ -n "${after:-}" ]; then "$host" --data "$work/rom" --save "$work/save" --replay "$here/$after.replay" --trace off >/dev/null; fi
kept="$here/$name.replay"
if [ -f "$kept" ]; then
  set -- --replay "$kept" --frames "$frames"
else
  # The played run's battle is won with its own seeds, and the monsters run meets its party with its own.
  set -- --frames "$frames" ${seed:+--seed "$seed"}
fi
"$host" --data "$work/rom" --save "$work/save" "$@" --input "$here/$input" --record "$kept" --trace off
# The continue starts from the save the first part writes, which a replay must find as it was
# recorded: after the first part it is recorded afresh.
if [ "$name" = played ]; then
  for next in played_continue played_breeding; do
    rm -f "$here/$next.replay"
    "$0" "$next" "$build"
  done
fi
