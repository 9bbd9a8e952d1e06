#!/usr/bin/env bash
# Continuous integration, bench step: configure BUILD_DIR with the benchmarks
# and build them, so that a benchmark that no longer compiles fails CI. They
# are not run here (their figures mean nothing on a shared CI machine).
# Usage: .ci/bench.sh [BUILD_DIR]   (default: build; the rest of the build is reused)
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build bench

build="${1:-build}"
cmake -S . -B "$build" -G Ninja -DSCRIVANE_BENCH=ON
ci_build "$build"
