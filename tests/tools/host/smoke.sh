#!/bin/sh
# Runs the host with the scripted input and checks that it ran clean and traced what it must.
# Usage: smoke.sh game|newgame|menu|monsters|demo|demodata|window HOST [host options]
set -u
mode="$1"
host="$2"
shift 2
# Each run starts from an empty save folder: a new game saves now, and a save left by the last
# run would turn the title's new game into a continue.
prev=""
for a in "$@"; do
  if [ "$prev" = "--save" ]; then rm -rf "$a" && mkdir -p "$a"; fi
  prev="$a"
done
out=$("$host" "$@" 2>&1)
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne 0 ]; then
  echo "smoke: the host exited with $rc"
  exit 1
fi
case "$mode" in
  game)
    set -- "frames run 431 " "application: the library's delegate" "scene: AppMainScene" \
      "scene changes 3 (SceneStartup, Corvane::Scene::TitleSelect, SceneTitle)" \
      "corvane: table EnmyKindTbl: loaded" "corvane: table key tables: loaded" "save folder" \
      "corvane: scene entered: SceneStartup" "corvane: scene entered: Corvane::Scene::TitleSelect" \
      "corvane: scene entered: SceneTitle" "input: back" "input: background" "game common frame counter "
    ;;
  newgame)
    set -- "frames run 907 " "corvane: scene entered: SceneTitle" "corvane: demo script Demo/demo197.e: started" \
      "corvane: scene entered: ScenePlayerSetting" \
      "corvane: scene entered: SceneField" "field: running, level 4" "map: MAA08, world 7" "host: field frames "
    ;;
  menu)
    set -- "frames run 947 " "corvane: scene entered: SceneField" "display: open menu 0, menus 1, field stop -1" \
      "input: down 0 (490,110)" "display: open menu 1, menus 2, field stop 0"
    ;;
  monsters)
    set -- "frames run 1207 " "map: MAA08, world 7" "monsters: groups [1-9] (route .*1" \
      "corvane: scene entered: SceneBattle"
    ;;
  demodata)
    set -- "frames run 30 " "scene: DemoScene" "demo: read host/demo.txt" "scene changes 1 (DemoScene)"
    ;;
  demo)
    set -- "frames run 300 " "scene: DemoScene" "demo: touch 0 down" "demo: touch 0 up" "demo: touch 0 cancelled" \
      "demo: back key" "message box: \[demo\]"
    ;;
  window)
    set -- "frames run 20 " "window: 540x960" "window closed" "corvane: scene entered: Corvane::Scene::TitleSelect"
    ;;
  *)
    echo "smoke: unknown mode $mode"
    exit 1
    ;;
esac
for want in "$@"; do
  if ! printf '%s\n' "$out" | grep -q -- "$want"; then
    echo "smoke: missing from the trace: $want"
    exit 1
  fi
done
# The title's demo runs its whole stage: no script of it may stop on an error.
if printf '%s\n' "$out" | grep -q "event script Demo/"; then
  echo "smoke: a demo script stopped"
  exit 1
fi
if printf '%s\n' "$out" | grep -q "message box: \[exception"; then
  echo "smoke: a frame threw"
  exit 1
fi
echo "smoke: ok"
