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
  # The map as the dialog shows it, for the README's first look.
  if [ -x "$install_dir/zentavo-mappa" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1400x1000x24" "$install_dir/zentavo-mappa" "$install_dir" --comune Roma \
      --istantanea build/release/mappa-roma.png >/dev/null 2>&1 &&
      echo "Map picture: build/release/mappa-roma.png"
  fi
else
  echo "Built $install_dir/Zentavo_dll.so"
fi
