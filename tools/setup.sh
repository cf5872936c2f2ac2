#!/usr/bin/env bash
# Installs the missing Debian packages, configures and builds; then
#   setup.sh          only builds
#   setup.sh run      opens the example traverse in the window (computes it
#                     without a display)
#   setup.sh test     runs every test
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < tools/packages.txt
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

case "${1:-build}" in
  build) ;;
  run)
    if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
      ./build/app/tessarovinda examples/link-traverse.trv
    else
      echo "No display: computing the example traverse without the window."
      ./build/app/tessarovinda compute examples/link-traverse.txt
    fi
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j "$jobs"
    # Readers of outside data also run under AddressSanitizer.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESS_SANITIZE=ON -DTESS_BENCH=OFF >/dev/null
    # Only the suites labelled "sanitize" (readers of files, tables and text) run there.
    cmake --build build-asan -j "$jobs" --target test_core test_network test_gridmodel test_files test_field_gsi test_field_readers test_cli test_dxf
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -L sanitize
    ;;
  *)
    echo "usage: tools/setup.sh [build|run|test]" >&2
    exit 2
    ;;
esac
