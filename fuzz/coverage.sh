#!/usr/bin/env bash
# Which reader functions the fuzz targets reach: every target of a fuzzing build runs once over
# its seed corpus (nothing mutated) and prints the functions it covered; the reach of each
# function listed in fuzz/coverage-readers.txt is its best over all targets.
#   bash fuzz/coverage.sh [build folder (build/asan)] [jobs (2)]
# Prints one line per listed reader: covered edges / edges, and the target that covers most.
# The per-target lists stay in <build>/fuzz-coverage/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/asan}
jobs=${2:-2}
out=$build/fuzz-coverage
readers=fuzz/coverage-readers.txt
[ -s "$build/fuzzers.txt" ] || { echo "no fuzz targets in $build (configure with -DCORVANE_FUZZ=ON)"; exit 1; }
mkdir -p "$out"
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT

cover() {
  local f=$1 exe corpus
  exe=$(find "$build/fuzz" -type f -name "$f" -perm -u+x | head -n 1)
  [ -n "$exe" ] || { echo "coverage $f: not built"; return 0; }
  corpus=$root/fuzz/corpus/$f
  [ -d "$corpus" ] || corpus=$empty
  # Runs in a folder of its own: some targets write files beside them.
  local work
  work=$(mktemp -d)
  (cd "$work" && "$root/$exe" -runs=0 -print_coverage=1 -rss_limit_mb=2048 -timeout=30 "$corpus" 2>&1) |
    grep -E "^ *(UN)?COVERED_(FUNC|PC): " >"$out/$f.txt" || true
  rm -rf "$work"
  echo "coverage $f: $(grep -c '^COVERED_FUNC' "$out/$f.txt") functions reached"
}
export -f cover
export root build out empty
grep -v '^$' "$build/fuzzers.txt" | xargs -P "$jobs" -I{} bash -c 'cover "$@"' _ {}

# "COVERED_FUNC: hits: H edges: C/T NAME FILE:LINE" per line; the name may hold spaces.
echo "== reader functions: covered edges / edges (best target)"
missing=0
while IFS= read -r pattern; do
  case $pattern in '' | '#'*) continue ;; esac
  best=$(grep -H -E "^(UN)?COVERED_FUNC: hits: [0-9]+ edges: [0-9]+/[0-9]+ .*${pattern}" "$out"/*.txt |
    sed -E 's#^.*/([^/]+)\.txt:(UN)?COVERED_FUNC: hits: [0-9]+ edges: ([0-9]+)/([0-9]+) .*#\3 \4 \1#' |
    sort -k1,1nr | head -n 1 || true)
  if [ -z "$best" ]; then
    echo "  $pattern: not in any target"; missing=$((missing + 1))
  else
    set -- $best
    echo "  $pattern: $1/$2 ($3)"
    [ "$1" -gt 0 ] || missing=$((missing + 1))
  fi
done <"$readers"
echo "== $missing listed reader(s) unreached"
[ "$missing" -eq 0 ]
