#!/usr/bin/env bash
# Installs the Debian packages, builds the library with its install folder
# (from the real data when ../shared/data holds it) and runs the main job: the
# seismic parameters of a sample site.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
install_dir=build/release/install
if [ -x "$install_dir/zentavo" ]; then
  "$install_dir/zentavo" parametri --comune Roma --vn 50 --cu 2
else
  echo "Built $install_dir/Zentavo_dll.so"
fi
