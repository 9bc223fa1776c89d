#!/usr/bin/env bash
# Builds and runs every test twice (optimised with g++, then ASan+UBSan with clang-14),
# runs the optimised host under valgrind, builds every benchmark and fuzz target, and runs
# each fuzz target briefly on its seeds. Each build has its own folder with fixed options
# (build/release, build/asan; scripts/run.sh uses build/run), so no command undoes another.
# JOBS=N sets the parallel jobs of the builds, the test runs and the fuzz runs (by default one
# per core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]{0,3}$ ]]; then
  echo "JOBS \"$jobs\" is not a number of jobs (1 or more)" >&2; exit 2
fi
bash scripts/deps.sh all
# The compiler cache keys paths relative to the checkout (and not by the build folder's own
# path), so a fresh clone elsewhere on the same machine reuses what an earlier build compiled.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fuzz_seconds=${CORVANE_FUZZ_SECONDS:-8}
rm -f build/release/ctest.log build/asan/ctest.log
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/deps.sh installs it)"; exit 1; }

# Each stage's time, and the slowest tests of both test runs, are printed at the end, so a run
# that nears CI's limit shows where the time went.
stage_names=()
stage_times=()
stage_start=$SECONDS
stage() {  # stage NAME: ends the stage before, starts this one
  if [ ${#stage_names[@]} -gt 0 ]; then stage_times+=($((SECONDS - stage_start))); fi
  stage_names+=("$1")
  stage_start=$SECONDS
  echo "== $1"
}
summary() {
  [ ${#stage_names[@]} -gt 0 ] || return 0
  stage_times+=($((SECONDS - stage_start)))
  echo "== slowest tests"
  # ctest's lines: "  12/555 Test  #34: Name ....   Passed   12.34 sec"
  cat build/release/ctest.log build/asan/ctest.log 2>/dev/null \
    | sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' | sort -rn | head -n 10 \
    | while read -r secs name; do printf '%8ss  %s\n' "$secs" "$name"; done || true  # head closes the pipe early
  echo "== time of each stage"
  local i
  for i in "${!stage_names[@]}"; do printf '%6ss  %s\n' "${stage_times[$i]}" "${stage_names[$i]}"; done
  printf '%6ss  %s\n' "$SECONDS" "in all"
}
trap summary EXIT
# A test run's output is shown as it comes and kept for the summary; a failed run fails the script.
run_ctest() {
  (cd "$1" && ctest --output-on-failure -j "$jobs" 2>&1 | tee ctest.log; exit "${PIPESTATUS[0]}")
}

build() {  # the full build log goes to a file; only a failure prints it
  if ! cmake --build "$1" -j "$jobs" >"$1/build.log" 2>&1; then
    grep -E "error|Error" "$1/build.log" | head -n 60; tail -n 40 "$1/build.log"; exit 1
  fi
  echo "built $1"
}

stage "optimised build (g++), with the host under valgrind"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
  -DCORVANE_WERROR=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON -DCORVANE_FUZZ=OFF -DCORVANE_SANITIZE=OFF >/dev/null
build build/release
stage "optimised tests"
run_ctest build/release

stage "sanitizer build (clang-14, ASan+UBSan, fuzz targets)"
# -O1, as sanitizers and fuzzers are meant to run: -O0 makes the fuzz targets several times slower.
# Line tables are all the reports need for file and line; full debug information only made the
# build larger and slower.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1" \
  -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=OFF -DCORVANE_WERROR=ON >/dev/null
build build/asan
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
stage "sanitizer tests"
run_ctest build/asan

stage "fuzz targets, ${fuzz_seconds}s each"
# Each target fuzzes a copy of its seed corpus in a folder of its own, which is also its
# temporary folder (in memory where /dev/shm is); the folder goes on every exit. A failure's
# log is shown and its input kept in build/asan/fuzz-findings/ to replay alone.
fuzz_base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then fuzz_base=/dev/shm; fi
run_fuzz() {
  local f=$1 exe work log
  exe=$(find build/asan/fuzz -type f -name "$f" -perm -u+x | head -n 1)
  log="$root/build/asan/$f.fuzz.log"
  work=$(mktemp -d -p "$fuzz_base" "corvane-fuzz-$f.XXXXXX")
  # The folder's name goes into the trap now: the function's locals are gone by exit.
  trap "rm -rf '$work'" EXIT
  trap 'exit 130' INT TERM
  mkdir -p "$work/corpus" "$work/tmp" "$root/build/asan/fuzz-findings"
  if [ -d "$root/fuzz/corpus/$f" ]; then cp -r "$root/fuzz/corpus/$f"/. "$work/corpus"/ 2>/dev/null || true; fi
  if (cd "$work" && TMPDIR="$work/tmp" "$root/$exe" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$root/build/asan/fuzz-findings/$f-" corpus >"$log" 2>&1); then
    echo "fuzz $f: ok ($(grep -o 'exec/s: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2) inputs/s)"
  else
    echo "fuzz $f: FAILED"; tail -n 40 "$log"; return 1
  fi
}
export -f run_fuzz
export root fuzz_seconds fuzz_base
fuzz_jobs=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))
if [ -s build/asan/fuzzers.txt ]; then
  grep -v '^$' build/asan/fuzzers.txt | xargs -P "$fuzz_jobs" -I{} bash -c 'run_fuzz "$@"' _ {} \
    || { echo "fuzz targets failed"; exit 1; }
fi
echo "all tests passed"
