#!/usr/bin/env bash
# The layer check (scripts/layers.sh) on a small tree of its own: a source and a link count for
# the target they go into, whose area is the folder that defines it, wherever the list that
# adds them sits. Each case plants one crossing and expects the check to fail naming it.
# Usage: layers_plants.sh SCRIPTS
set -u
scripts="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
fails=0

make_tree() {
  rm -rf "$tree"
  mkdir -p "$tree/scripts" "$tree/platform/core" "$tree/tools" \
    "$tree/Classes/Lib/Base" "$tree/Classes/Graphics" "$tree/Classes/Script" "$tree/Classes/App"
  cp "$scripts/layers.sh" "$tree/scripts/"
  : >"$tree/scripts/layers-known.txt"
  echo 'corvane_area(corvane_core SOURCES Core.cpp)' >"$tree/platform/core/CMakeLists.txt"
  echo 'corvane_area(corvane_base SOURCES Base.cpp DEPS corvane_core)' >"$tree/Classes/Lib/Base/CMakeLists.txt"
  printf '%s\n' 'set(GRAPHICS_SOURCES' '  G.cpp' ')' \
    'corvane_area(corvane_graphics SOURCES ${GRAPHICS_SOURCES} DEPS corvane_base)' \
    >"$tree/Classes/Graphics/CMakeLists.txt"
  # An upper folder without an area, its source built in an upper target: no crossing.
  printf '%s\n' '# the script runner' 'corvane_sources(corvane_app S.cpp)' >"$tree/Classes/Script/CMakeLists.txt"
  echo 'corvane_area(corvane_app SOURCES App.cpp DEPS corvane_graphics)' >"$tree/Classes/App/CMakeLists.txt"
  touch "$tree/platform/core/Core.cpp" "$tree/Classes/Lib/Base/Base.cpp" "$tree/Classes/Graphics/G.cpp" \
    "$tree/Classes/Script/S.cpp" "$tree/Classes/App/App.cpp"
}

# check NAME EXPECTED_STATUS EXPECTED_LINE: runs the check on the tree as it stands.
check() {
  local out status
  out=$(bash "$tree/scripts/layers.sh" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ] || { [ -n "$3" ] && ! grep -qxF "  $3" <<<"$out"; }; then
    echo "FAIL $1: status $status (want $2), want line '$3'; output:"
    printf '%s\n' "$out" | sed 's/^/    /'
    fails=$((fails + 1))
  else
    echo "ok   $1"
  fi
}

make_tree
check "the tree as made" 0 ""

# name | list | line appended to it | the crossing reported
cases=(
  "lower folder's source into an upper target|Classes/Graphics|target_sources(corvane_app PRIVATE G2.cpp)|corvane_app (Classes/App) compiles Classes/Graphics/G2.cpp of a lower layer"
  "a lower list names an upper target|Classes/Graphics|target_sources(corvane_app PRIVATE G2.cpp)|Classes/Graphics/CMakeLists.txt names corvane_app"
  "upper list builds its source into a lower target|Classes/Script|target_sources(corvane_graphics PRIVATE S.cpp)|corvane_graphics (Classes/Graphics) compiles Classes/Script/S.cpp"
  "the same through corvane_sources|Classes/Script|corvane_sources(corvane_base S.cpp)|corvane_base (Classes/Lib/Base) compiles Classes/Script/S.cpp"
  "upper list builds a lower source into an upper target|Classes/App|target_sources(corvane_app PRIVATE ../Graphics/G.cpp)|corvane_app (Classes/App) compiles Classes/Graphics/G.cpp of a lower layer"
  "upper list links an upper target into a lower one|Classes/App|target_link_libraries(corvane_graphics PUBLIC corvane_app)|corvane_graphics (Classes/Graphics) links corvane_app"
  "a lower area's own definition links up|Classes/Lib/Base|corvane_area(corvane_base2 SOURCES B2.cpp DEPS corvane_graphics)|corvane_base2 (Classes/Lib/Base) links corvane_graphics"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name list line want <<<"$c"
  make_tree
  echo "$line" >>"$tree/$list/CMakeLists.txt"
  check "$name" 1 "$want"
done

# An upper source in a set() list that a lower target takes.
make_tree
sed -i 's|^  G.cpp$|  G.cpp\n  ../Script/S.cpp|' "$tree/Classes/Graphics/CMakeLists.txt"
check "upper source in a lower target's set() list" 1 "corvane_graphics (Classes/Graphics) compiles Classes/Script/S.cpp"

# A listed crossing passes; a listed line that no longer holds fails.
make_tree
echo 'target_sources(corvane_graphics PRIVATE S.cpp)' >>"$tree/Classes/Script/CMakeLists.txt"
echo 'corvane_graphics (Classes/Graphics) compiles Classes/Script/S.cpp' >"$tree/scripts/layers-known.txt"
check "a known crossing" 0 ""
make_tree
echo 'corvane_graphics (Classes/Graphics) compiles Classes/Script/S.cpp' >"$tree/scripts/layers-known.txt"
check "a known line that no longer holds" 1 "corvane_graphics (Classes/Graphics) compiles Classes/Script/S.cpp"

[ "$fails" -eq 0 ] || { echo "$fails case(s) failed"; exit 1; }
