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
  -DCORVANE_WERROR=ON -DCORVANE_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build (clang-14, ASan+UBSan, fuzz targets)"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build/asan && ctest --output-on-failure -j "$jobs")

echo "== fuzz targets, ${fuzz_seconds}s each"
fails=0
if [ -s build/asan/fuzzers.txt ]; then
  while read -r f; do
    [ -n "$f" ] || continue
    exe=$(find build/asan/fuzz -type f -name "$f" -perm -u+x | head -n 1)
    corpus="$root/fuzz/corpus/$f"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
    if "$exe" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 "$work" >"build/asan/$f.fuzz.log" 2>&1; then
      echo "fuzz $f: ok ($(grep -c . "build/asan/$f.fuzz.log" || true) log lines)"
    else
      echo "fuzz $f: FAILED"; tail -n 40 "build/asan/$f.fuzz.log"; fails=$((fails+1))
    fi
    rm -rf "$work"
  done < build/asan/fuzzers.txt
fi
[ "$fails" -eq 0 ] || { echo "$fails fuzz target(s) failed"; exit 1; }
echo "all tests passed"
