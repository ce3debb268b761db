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
  libssl-dev poppler-utils
)

source "$(dirname "$0")/pacchetti-debian.sh"
installa_pacchetti "${packages[@]}"
