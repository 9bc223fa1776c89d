#!/usr/bin/env bash
# Builds the library, the sample data, the host and the online service, then boots the core on
# the sample data.
# Extra arguments go to the host (see tools/host/README.md). The build has its own folder
# (build/run) with fixed options, so the tests' builds never disturb it; the full log of the
# last build that did something is build/run/build.log (a run that rebuilds nothing keeps it).
# JOBS=N sets the build's parallel jobs (by default one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]{0,3}$ ]]; then
  echo "JOBS \"$jobs\" is not a number of build jobs (1 or more)" >&2; exit 2
fi
bash scripts/deps.sh run
# As in the test command: the compiler cache keys paths relative to the checkout, so another
# clone on the same machine reuses what this one compiled.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
out=build/run
log=$out/build.log
# This run's log replaces the kept one only once it built something or failed.
new=$log.new
mkdir -p "$out"
keep_log() {
  if [ "$1" = failed ] || grep -qE '^\[ *[0-9]+%\] (Building|Linking|Generating)' "$new"; then
    mv "$new" "$log"
  else
    rm -f "$new"
  fi
}
options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc
  -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF -DCORVANE_FUZZ=OFF -DCORVANE_SANITIZE=OFF -DCORVANE_WERROR=OFF)
# Configured once with these options: the build itself configures again when a CMake file
# changed.
: >"$new"
if [ ! -f "$out/CMakeCache.txt" ] || [ "$(cat "$out/options" 2>/dev/null)" != "${options[*]}" ]; then
  echo "== configuring $out (full log: $log)"
  if ! cmake -S . -B "$out" "${options[@]}" >>"$new" 2>&1; then
    keep_log failed; tail -n 40 "$log"; exit 1
  fi
  echo "${options[*]}" >"$out/options"
  rm -f "$out/built.stamp"
fi
# Built again only when a source is newer than the last build that went through: the make
# tool alone takes seconds to find that nothing changed.
built=$out/built.stamp
if [ -f "$built" ] && [ -z "$(find CMakeLists.txt cmake Classes platform tools -newer "$built" -print -quit)" ]; then
  echo "== the host and the data builder are up to date"
  rm -f "$new"
else
  rm -f "$built"
  # Taken before the build: a file changed while it runs is built next time.
  touch "$built.next"
  echo "== building the host, the data builder and the online service with $jobs jobs (log: $log)"
  # The compiler's lines go to the log only; they are shown when the build fails.
  set +e
  cmake --build "$out" -j "$jobs" --target corvane_host romgen corvane-service >>"$new" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    keep_log failed
    echo "== the build failed; its errors and the end of $log:"
    grep -E '(error|Error)' "$log" | head -n 40 || true
    tail -n 40 "$log"; exit 1
  fi
  steps=$(grep -cE '^\[ *[0-9]+%\] (Building|Linking|Generating)' "$new" || true)
  echo "== built: $steps steps"
  keep_log built
  mv "$built.next" "$built"
fi
# The data is built again only when a source or the data builder is newer than the last one,
# or when a file it wrote is missing or changed.
bash scripts/sample-data.sh "$out" build/rom
mkdir -p build/save
echo "== running the host"
set +e
"./$out/tools/host/corvane_host" --data build/rom --save build/save "$@"
status=$?
set -e
# The hint only after a run that went through: after a failure the host's own lines are what to read.
if [ "$status" -eq 0 ]; then
  echo "== next: a new game into the field: bash scripts/run.sh --frames 907 --input tests/tools/host/newgame_input.txt" \
    "--screenshots build/shots --every 10 (more in tools/host/README.md)"
fi
exit "$status"
