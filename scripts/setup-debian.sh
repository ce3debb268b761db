#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libgdal-dev gdal-bin
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libgl-dev qt6-webengine-dev qt6-translations-l10n
  libjs-leaflet
  libxlsxwriter-dev libcli11-dev nlohmann-json3-dev
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  fonts-dejavu-core
  help2man librsvg2-bin
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
