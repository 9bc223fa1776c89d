#!/usr/bin/env bash
# Builds and runs every benchmark (optimised); not part of CI's pass/fail. It shares the
# optimised folder of scripts/test.sh with the very same options, so neither rebuilds the other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh all
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
  -DCORVANE_WERROR=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON -DCORVANE_FUZZ=OFF -DCORVANE_SANITIZE=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
while read -r b; do
  [ -n "$b" ] || continue
  exe=$(find build/release/bench -type f -name "$b" -perm -u+x | head -n 1)
  echo "== $b"; "$exe" "$@"
done < build/release/benches.txt
