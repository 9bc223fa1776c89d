#!/usr/bin/env bash
# The run command (scripts/run.sh) on a copy of its scripts in a folder of its own, with stand-ins
# for cmake, the package query, the data builder and the host: JOBS sets the build's jobs, a run
# that builds shows its steps and none of the compiler's or the data builder's lines, a failed
# build shows them.
# Usage: run_steps.sh SCRIPTS
set -u
scripts="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-run-steps.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
bin="$work/bin"
mkdir -p "$tree/scripts" "$tree/cmake" "$tree/Classes" "$tree/platform" "$tree/tools" \
  "$tree/data/sample" "$bin"
cp "$scripts/run.sh" "$scripts/deps.sh" "$scripts/sample-data.sh" "$tree/scripts/"
touch "$tree/CMakeLists.txt" "$tree/data/sample/a.json"
# Every package counts as installed.
cat >"$bin/dpkg-query" <<'END'
#!/bin/sh
for p; do case "$p" in -*) ;; *) printf ' %s:install ok installed ' "$p" ;; esac; done
END
# The build tool: configuring makes the cache, building writes compiler lines and, unless
# FAKE_BUILD_FAILS is set, the data builder and the host.
cat >"$bin/cmake" <<'END'
#!/bin/sh
echo "cmake $*" >>"$FAKE_CALLS"
if [ "$1" = --build ]; then
  out="$2"
  i=0
  while [ $i -lt 40 ]; do i=$((i + 1)); echo "[ $i%] Building CXX object Classes/F$i.cpp.o"; done
  echo "/usr/bin/g++ -O2 -c Classes/F1.cpp"
  if [ -n "${FAKE_BUILD_FAILS:-}" ]; then
    echo "Classes/F7.cpp:3:1: error: planted fault" >&2
    echo "make: *** [all] Error 2" >&2
    exit 2
  fi
  mkdir -p "$out/tools/romgen" "$out/tools/host"
  # The data builder tells each of its writers, as the real one does.
  printf '#!/bin/sh\nfor w in $(seq 1 30); do echo "romgen: writer $w done"; done\nwhile [ $# -gt 0 ]; do [ "$1" = --out ] && mkdir -p "$2" && echo x >"$2/f.bin"; shift; done\n' \
    >"$out/tools/romgen/romgen"
  printf '#!/bin/sh\necho "host: the first trace line"\n' >"$out/tools/host/corvane_host"
  chmod +x "$out/tools/romgen/romgen" "$out/tools/host/corvane_host"
  echo "[100%] Linking CXX executable tools/host/corvane_host"
else
  while [ $# -gt 0 ]; do [ "$1" = -B ] && mkdir -p "$2" && : >"$2/CMakeCache.txt"; shift; done
  echo "-- Configuring done"
fi
END
chmod +x "$bin/dpkg-query" "$bin/cmake"
export PATH="$bin:$PATH" FAKE_CALLS="$work/calls"
failed=0
fail() { echo "run_steps: $*"; failed=1; }
# run NAME [VAR=VALUE...]: one run of the command; its output in $out, its exit in $rc.
run() {
  local name=$1; shift
  : >"$FAKE_CALLS"
  out=$(cd "$tree" && env "$@" bash scripts/run.sh 2>&1)
  rc=$?
  echo "run_steps: $name: exit $rc, $(printf '%s\n' "$out" | wc -l) lines"
}
compiler_lines() { printf '%s\n' "$out" | grep -cE '^\[ *[0-9]+%\]|g\+\+ |Building|Linking' || true; }

run "a first run with JOBS=2" JOBS=2
[ "$rc" -eq 0 ] || fail "the first run failed: $out"
grep -q -- '--build build/run -j 2 ' "$FAKE_CALLS" || fail "the build was not asked for 2 jobs: $(cat "$FAKE_CALLS")"
[ "$(compiler_lines)" -eq 0 ] || fail "the first run showed compiler lines: $out"
before=$(printf '%s\n' "$out" | sed -n '/^host: the first trace line$/q;p' | wc -l)
[ "$before" -lt 20 ] || fail "$before lines before the host's trace: $out"
for step in "== configuring" "== building .* with 2 jobs" "== built: 41 steps" "== building the sample data" \
    "== running the host"; do
  printf '%s\n' "$out" | grep -q "^$step" || fail "no step \"$step\": $out"
done
[ -f "$tree/build/run/build.log" ] && grep -q 'g++ -O2' "$tree/build/run/build.log" \
  || fail "the compiler's lines are not in the log"

run "again, nothing changed"
[ "$rc" -eq 0 ] || fail "the second run failed: $out"
printf '%s\n' "$out" | grep -q '^== the host and the data builder are up to date' || fail "it built again: $out"

# Every value that is not a count of jobs is refused in one line before anything runs.
for bad in 0 two -3 "2 4" 99999; do
  run "JOBS=\"$bad\"" "JOBS=$bad"
  lines=$(printf '%s\n' "$out" | wc -l)
  if [ "$rc" -eq 0 ] || [ "$lines" -ne 1 ] || ! printf '%s\n' "$out" | grep -q "^JOBS \"$bad\""; then
    fail "JOBS=\"$bad\" was not refused in one line: exit $rc: $out"
  fi
  [ ! -s "$FAKE_CALLS" ] || fail "JOBS=\"$bad\" still called: $(cat "$FAKE_CALLS")"
done

touch -d "@$(($(date +%s) + 5))" "$tree/Classes/new.cpp"
run "a failed build" FAKE_BUILD_FAILS=1
[ "$rc" -ne 0 ] || fail "a failed build exited 0"
printf '%s\n' "$out" | grep -q 'Classes/F7.cpp:3:1: error: planted fault' || fail "the error is not shown: $out"
printf '%s\n' "$out" | grep -q '^== running the host' && fail "the host ran after a failed build"

run "by default one job per core"
grep -q -- "--build build/run -j $(nproc) " "$FAKE_CALLS" || fail "not $(nproc) jobs: $(cat "$FAKE_CALLS")"
[ "$rc" -eq 0 ] || fail "the run after the fault failed: $out"
exit "$failed"
