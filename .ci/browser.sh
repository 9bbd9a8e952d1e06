#!/usr/bin/env bash
# Continuous integration: the browser test for real. Headless Chromium works
# the help the built program writes for the example library, the deep
# fixture and (in the modern theme) the Lazarus LCL; a missing Chromium or
# LCL is a failure here, not a skip. Installs Chromium and the LCL's
# sources when missing.
# Usage: .ci/browser.sh [BUILD_DIR]   (default: build, configured if needed)
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build browser corpus

build="${1:-build}"

chromium="${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [ -z "$chromium" ] || [ ! -x "$chromium" ]; then
  echo "browser.sh: Chromium is not installed (apt-get install chromium)" >&2
  exit 1
fi
export CHROMIUM="$chromium"
export SCRIVANE_BROWSER_REQUIRED=1

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja
fi
cmake --build "$build" --target Scrivane
ctest --test-dir "$build" -L '^browser$' --no-tests=error --output-on-failure
echo "browser.sh: screenshots in $build/browser-artefacts"
