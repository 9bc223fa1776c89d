#!/usr/bin/env bash
# Builds the sample data into ROM with the data builder of the build folder BUILD when a source
# or the builder is newer than the last build it made, or when a file it wrote is missing or
# changed (BUILD/rom.sums, the sums of the last build, say which); one line says which it did.
# Usage: sample-data.sh BUILD [ROM]   (ROM defaults to build/rom; both from the current folder)
set -euo pipefail
out="$1"
rom="${2:-build/rom}"
sources="$(cd "$(dirname "$0")/.." && pwd)/data/sample"
romgen="$out/tools/romgen/romgen"
stamp=$out/rom.stamp
sums=$out/rom.sums
if [ ! -f "$stamp" ] || [ ! -d "$rom" ] || [ -n "$(find "$sources" "$romgen" -newer "$stamp" -print -quit)" ]; then
  why=""
elif [ ! -f "$sums" ]; then
  why=" (no sums of its files kept yet)"
elif ! md5sum --check --quiet --status "$sums" 2>/dev/null; then
  why=" (a file in it is missing or changed)"
else
  why=none
fi
if [ "$why" = none ]; then
  echo "== the sample data in $rom is up to date"
  exit 0
fi
echo "== building the sample data into $rom$why"
rm -f "$stamp" "$sums"
# The builder's lines go to a log beside the stamp; shown when it fails.
if ! "$romgen" --source "$sources" --out "$rom" >"$out/rom.log" 2>&1; then
  tail -n 40 "$out/rom.log"
  echo "== the data builder failed; its log: $out/rom.log" >&2
  exit 1
fi
find "$rom" -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >"$sums.new"
mv "$sums.new" "$sums"
touch "$stamp"
