#!/usr/bin/env bash
# The desktop window tests for real: installs the toolkit, the virtual X
# server, xdotool and ImageMagick, builds the program with its desktop back
# end and runs gui_tests, where a missing tool is a failure, not a skip.
# Usage: .ci/gui.sh [BUILD_DIR] (default: build; configured if needed).
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(libfltk1.3-dev xvfb xdotool imagemagick)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

build="${1:-build}"
cmake -S . -B "$build" -G Ninja -DSCRIVANE_GUI=ON
if ! grep -q '^SCRIVANE_GUI_BUILT:INTERNAL=ON$' "$build/CMakeCache.txt"; then
  echo "gui.sh: the desktop back end was not built (FLTK or Xlib missing)" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" --target Scrivane gui_tests

# Each test starts its own Xvfb; the screenshots go to $build/gui-artifacts.
SCRIVANE_GUI_TESTS_REQUIRED=1 \
  ctest --test-dir "$build" -R '^DesktopWindowTest\.' --output-on-failure -j"$(nproc)"
ls "$build/gui-artifacts"
