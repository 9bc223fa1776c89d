#!/bin/sh
# Re-records a kept replay on purpose, after a change that is meant to change what the game
# does in it (or after editing its input script):
#
#   tests/tools/host/rerecord.sh boot|newgame|walk|menu|battle|monsters|giant|join|played|played_continue|played_keyworld|played_presents|played_shop|played_library|played_breeding [BUILD_DIR]
#
# It builds the sample data afresh with BUILD_DIR's data builder (default build/release), plays
# the run again into an empty save folder with the replay's options, seeds and clock and the
# input script beside it (boot: smoke_input.txt, newgame: newgame_input.txt, walk: walk_input.txt, menu: menu_input.txt, battle: battle_input.txt,
# monsters: monsters_input.txt, giant: giant_input.txt on a copy of the sample save
# save/giant, battle on a copy of save/battle, join: join_input.txt on a copy of save/join, played: played_input.txt, played_continue:
# played_continue_input.txt, played_keyworld: played_keyworld_input.txt, played_presents:
# played_presents_input.txt with the online service started in the host, played_shop:
# played_shop_input.txt, played_library: played_library_input.txt and played_breeding:
# played_breeding_input.txt, each on the save played.replay writes; "played" re-records them
# all), and writes the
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
  played_keyworld) input=played_keyworld_input.txt; frames=1100; seed=3; after=played ;;
  played_presents) input=played_presents_input.txt; frames=1280; seed=3; after=played;
    service="--service start --service-settings $root/data/service/development.conf" ;;
  played_shop) input=played_shop_input.txt; frames=1330; seed=2; after=played ;;
  played_library) input=played_library_input.txt; frames=1080; seed=2; after=played ;;
  played_breeding) input=played_breeding_input.txt; frames=2030; seed=3; after=played ;;
  *) echo "usage: $0 boot|newgame|walk|menu|battle|monsters|giant|join|played|played_continue|played_keyworld|played_presents|played_shop|played_library|played_breeding [BUILD_DIR]" >&2; exit 1 ;;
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
# shellcheck disable=SC2086 # the service's options are words
"$host" --data "$work/rom" --save "$work/save" "$@" ${service:-} --input "$here/$input" --record "$kept" --trace off
if [ "$name" = played ]; then
  for next in played_continue played_keyworld played_presents played_shop played_library played_breeding; do "$0" "$next" "$build"; done
fi
