#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
PACKAGES=(
  cmake g++ make clang-14 libclang-rt-14-dev ccache
  zlib1g-dev rapidjson-dev libflatbuffers-dev flatbuffers-compiler flatbuffers-compiler-dev librapidxml-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev
  libfreetype-dev libpng-dev fonts-dejavu-core libsdl2-dev
  openjdk-17-jdk-headless
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
