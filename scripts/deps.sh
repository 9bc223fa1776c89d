#!/usr/bin/env bash
# Installs the Debian packages a build needs, only those that are missing.
# Usage: deps.sh [run|all]: "run" what scripts/run.sh builds (library, data builder, host);
# "all" (the default) also what the tests, the sanitizer build, fuzzing and benchmarks use.
set -euo pipefail
RUN_PACKAGES=(
  cmake g++ make ccache
  zlib1g-dev rapidjson-dev libflatbuffers-dev flatbuffers-compiler flatbuffers-compiler-dev librapidxml-dev libboost-dev
  libfreetype-dev libpng-dev fonts-dejavu-core fonts-droid-fallback libsdl2-dev
  openjdk-17-jdk-headless
  libcpp-httplib-dev libssl-dev libsqlite3-dev
)
TEST_PACKAGES=(
  clang-14 libclang-rt-14-dev llvm-14
  libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev pkg-config
  valgrind curl openssl sqlite3
)
case "${1:-all}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  all) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "deps.sh: unknown set \"$1\" (run or all)" >&2; exit 2 ;;
esac
# One query for all of them: a query per package costs more than the rest of a run that
# has nothing to build.
installed=" $(dpkg-query -W -f='${Package}:${Status} ' "${PACKAGES[@]}" 2>/dev/null || true) "
missing=()
for p in "${PACKAGES[@]}"; do
  [[ "$installed" == *" $p:install ok installed "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # The package tools' own lines are shown only when they fail.
  log=$(mktemp "${TMPDIR:-/tmp}/corvane-deps.XXXXXX")
  trap 'rm -f "$log"' EXIT
  if ! { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq \
         --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "installing the packages failed: ${missing[*]}" >&2
    exit 1
  fi
fi
