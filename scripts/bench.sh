#!/usr/bin/env bash
# Builds and runs every benchmark (optimised); not part of CI's pass/fail. It shares the
# optimised folder of scripts/test.sh with the very same options, so neither rebuilds the other.
# JOBS=N sets the build's parallel jobs (by default one per core), as for the other commands.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]{0,3}$ ]]; then
  echo "JOBS \"$jobs\" is not a number of build jobs (1 or more)" >&2; exit 2
fi
bash scripts/deps.sh all
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
  -DCORVANE_WERROR=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON -DCORVANE_FUZZ=OFF -DCORVANE_SANITIZE=OFF >/dev/null
cmake --build build/release -j "$jobs"
while read -r b; do
  [ -n "$b" ] || continue
  exe=$(find build/release/bench -type f -name "$b" -perm -u+x | head -n 1)
  echo "== $b"; "$exe" "$@"
done < build/release/benches.txt
