#!/usr/bin/env bash
# Builds and runs every benchmark (optimised); not part of CI's pass/fail.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCORVANE_BENCH=ON >/dev/null
cmake --build build/release -j "$(nproc)"
while read -r b; do
  [ -n "$b" ] || continue
  exe=$(find build/release/bench -type f -name "$b" -perm -u+x | head -n 1)
  echo "== $b"; "$exe" "$@"
done < build/release/benches.txt
