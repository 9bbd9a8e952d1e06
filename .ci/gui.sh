#!/usr/bin/env bash
# The desktop window tests for real: installs the toolkit, the virtual X
# server, xdotool and ImageMagick, builds the program with its desktop back
# end and runs gui_tests, where a missing tool is a failure, not a skip.
# Usage: .ci/gui.sh [BUILD_DIR] (default: build; configured if needed).
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build gui

build="${1:-build}"
cmake -S . -B "$build" -G Ninja -DSCRIVANE_GUI=ON
ci_require_gui "$build"
ci_build "$build" --target Scrivane gui_tests

# Each test starts its own Xvfb; the screenshots go to $build/gui-artifacts.
SCRIVANE_GUI_TESTS_REQUIRED=1 \
  ctest --test-dir "$build" -R '^DesktopWindowTest\.' --output-on-failure -j"$(nproc)"
ls "$build/gui-artifacts"
