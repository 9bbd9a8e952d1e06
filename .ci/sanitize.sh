#!/usr/bin/env bash
# Continuous integration, sanitizer step: build the program and every test
# with AddressSanitizer and UndefinedBehaviorSanitizer (a Debug build) and
# pass the tests, the desktop-window and browser tests included (their tools
# are installed here, so a skip is a failure). Any report fails the run.
# Usage: .ci/sanitize.sh [BUILD_DIR]   (default: build-sanitize)
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build corpus faults gui browser

build="${1:-build-sanitize}"
export SCRIVANE_GUI_TESTS_REQUIRED=1 SCRIVANE_BROWSER_REQUIRED=1

# Debug keeps the assertions; -O1, as the sanitizers' authors advise, makes
# the instrumented tests several times faster than -O0 (the corpus tests
# above all); -g1 keeps the file and line of every frame of a report and
# compiles faster than -g.
# A unity build (the sources of a target compiled a batch at a time)
# compiles in about a third of the time; the foreground build is the plain
# one, as users build.
cmake -S . -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON -DSCRIVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1"
ci_require_gui "$build"
ci_build "$build"
# Each instrumented run costs several times as much: the kill test stops
# the program before every fourth write or rename only, and the corpus
# tests read one unit in four. What the system's toolkit, font and X
# libraries keep for the life of the process is no leak of the program's:
# the suppressions file names them (GLib/GTK, which the native folder
# dialog loads, fontconfig, X11). The browser test of the LCL's modern help
# is left to the other steps: an instrumented program writes its thousands of
# pages too slowly for the browser's time limits, and the pages are the same.
SCRIVANE_KILL_STRIDE=4 SCRIVANE_CORPUS_EVERY=4 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/gui/toolkit_leaks.supp:print_suppressions=0" \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^browser-modern-lcl$'
