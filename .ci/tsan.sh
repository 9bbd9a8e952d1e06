#!/usr/bin/env bash
# Continuous integration, thread step: build the program and the tests of
# the generation run with ThreadSanitizer (a Debug build, -DSCRIVANE_SANITIZE
# =thread) and pass the support, generator and shell tests, which read units and
# render pages on several threads (the shell tests through the program
# itself). Any report fails the run.
# Usage: .ci/tsan.sh [BUILD_DIR]   (default: build-tsan)
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build corpus faults

build="${1:-build-tsan}"

# A unity build (the sources of a target compiled a batch at a time)
# compiles in about a third of the time; the foreground build is the plain
# one, as users build.
cmake -S . -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON -DSCRIVANE_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1"
ci_build "$build" --target scrivane support_tests generator_tests shell_tests
# halt_on_error: the first report ends the test with a failure; the kill
# test stops the program before every fourth write or rename only.
SCRIVANE_KILL_STRIDE=4 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -L '^(support|generator|shell)_tests$'
