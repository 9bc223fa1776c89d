#!/usr/bin/env bash
# Builds the library, the sample data and the host, then boots the core on the sample data.
# Extra arguments go to the host (see tools/host/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
if ! cmake --build build/release -j "$(nproc)" --target corvane_host romgen >build/release/run-build.log 2>&1; then
  tail -n 60 build/release/run-build.log; exit 1
fi
./build/release/tools/romgen/romgen --source data/sample --out build/rom
mkdir -p build/save
# The data root absolute: sheets name their textures by paths under it.
exec ./build/release/tools/host/corvane_host --data "$(pwd)/build/rom" --save build/save "$@"
