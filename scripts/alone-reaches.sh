#!/usr/bin/env bash
# Lists what each layer still takes from an upper area: links the layers' alone-tests (every
# object of the layer whole, nothing above; tests/*/CMakeLists.txt, corvane_alone_test) and
# prints, for each symbol the linker could not find, the objects that use it and the archive
# objects of the build that define it. A layer with nothing listed links alone: drop PENDING
# from its alone-test.
# Usage: scripts/alone-reaches.sh [build folder, default build/release] [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(LibAloneTest GameDataAloneTest GraphicsAloneTest BattleAloneTest)
[ -f "$build/CMakeCache.txt" ] || { echo "$build: not a configured build folder"; exit 1; }

defs=$(mktemp)
trap 'rm -f "$defs"' EXIT
status=0
for t in "${targets[@]}"; do
  echo "== $t"
  log=$(cmake --build "$build" --target "$t" 2>&1) && { echo "links alone"; continue; }
  status=1
  if ! grep -q 'undefined reference' <<<"$log"; then
    printf '%s\n' "$log" | tail -n 20
    continue
  fi
  # The defining objects, looked up once, after the first build made the archives.
  [ -s "$defs" ] || find "$build" -name '*.a' ! -name 'libg[mt]*' -print0 \
    | xargs -0 nm -A -C --defined-only 2>/dev/null | grep -E ':[0-9a-f]+ [TDBR] ' \
    | sed -E 's|^.*/lib([^/]+)\.a:([^:]+)\.o:[0-9a-f]+ . |\1(\2)\t|' >"$defs"
  # ld's lines: "...libX.a(Y.cpp.o): in function `f':" then "...: undefined reference to `s'".
  printf '%s\n' "$log" | awk -v defs="$defs" '
    BEGIN { FS = "\t"; while ((getline l < defs) > 0) { split(l, p, "\t"); d[p[2]] = d[p[2]] " " p[1] } FS = " " }
    match($0, /lib[A-Za-z0-9_]+\.a\([^)]+\.o\): in function/) {
      u = substr($0, RSTART + 3, RLENGTH - 16); sub(/\.a\(/, "(", u); sub(/\.o\)/, ")", u); next
    }
    /: in function/ { u = "(the test itself)"; next }
    match($0, /undefined reference to `.*'"'"'/) {
      s = substr($0, RSTART + 24, RLENGTH - 25)
      if (!((s, u) in seen)) { seen[s, u] = 1; by[s] = by[s] " " u }
    }
    END {
      for (s in by) print s "\t" by[s] "\t" (s in d ? d[s] : " (nowhere in this build)")
    }' | sort | awk -F'\t' '{ print $1; print "    used by" $2; print "    defined in" $3 }'
done
exit $status
