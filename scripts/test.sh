#!/usr/bin/env bash
# Builds and runs every test twice (optimised with g++, then ASan+UBSan with clang-14),
# builds every benchmark and fuzz target, and runs each fuzz target briefly on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/deps.sh
jobs=$(nproc)
fuzz_seconds=${CORVANE_FUZZ_SECONDS:-8}

echo "== optimised build (g++)"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
  -DCORVANE_WERROR=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON >/dev/null
build() {  # the full build log goes to a file; only a failure prints it
  if ! cmake --build "$1" -j "$jobs" >"$1/build.log" 2>&1; then
    grep -E "error|Error" "$1/build.log" | head -n 60; tail -n 40 "$1/build.log"; exit 1
  fi
  echo "built $1"
}
build build/release
(cd build/release && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build (clang-14, ASan+UBSan, fuzz targets)"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=OFF >/dev/null
build build/asan
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build/asan && ctest --output-on-failure -j "$jobs")

echo "== fuzz targets, ${fuzz_seconds}s each"
# Each target fuzzes a copy of its seed corpus, several at once; the log of a failure is shown.
run_fuzz() {
  f=$1
  exe=$(find build/asan/fuzz -type f -name "$f" -perm -u+x | head -n 1)
  work=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$f" ] && cp -r "$root/fuzz/corpus/$f"/. "$work"/ 2>/dev/null
  if "$exe" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 "$work" >"build/asan/$f.fuzz.log" 2>&1; then
    echo "fuzz $f: ok"
  else
    echo "fuzz $f: FAILED"; tail -n 40 "build/asan/$f.fuzz.log"; rm -rf "$work"; return 1
  fi
  rm -rf "$work"
}
export -f run_fuzz
export root fuzz_seconds
fuzz_jobs=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))
if [ -s build/asan/fuzzers.txt ]; then
  grep -v '^$' build/asan/fuzzers.txt | xargs -P "$fuzz_jobs" -I{} bash -c 'run_fuzz "$@"' _ {} \
    || { echo "fuzz targets failed"; exit 1; }
fi
echo "all tests passed"
