#!/usr/bin/env bash
# Continuous integration, Windows step: cross-build the program and every
# test for 64-bit Windows with MinGW-w64, then pass every test under Wine
# (CTest runs them in parallel, Wine as the emulator) in a private prefix
# inside the build folder. Fails on any build error, failing test, or test
# executable whose tests CTest does not know.
# Usage: .ci/windows.sh
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build corpus windows

build=build-win
export WINEPREFIX="$PWD/$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer prompts
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

# A unity build (the sources of a target compiled a batch at a time)
# compiles in about a third of the time; the foreground build is the plain
# one, as users build.
cmake -S . -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
# The prefix is created while the build runs. Then one Wine server, kept
# running until the end, and the system processes (service manager and
# services) under it, started once here: CTest lists the tests of each
# executable through Wine, and a system process started by a listing would
# hold CTest's output pipe open until the listing times out. (A server made
# persistent before the prefix exists ends up with two service managers,
# and services then start only after a timeout.)
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true
(wineboot --init; wineserver -w) >"$build/wineboot.log" 2>&1 &
boot=$!
ci_build "$build"
wait "$boot" || true
wineserver -p
wineboot >>"$build/wineboot.log" 2>&1 || true

# Every test executable must have its tests registered with CTest (they are
# listed through Wine when CTest starts), or its tests would be skipped.
mapfile -t exes < <(find "$PWD/$build/tests" -name '*_tests.exe' -not -path '*/CMakeFiles/*' | sort)
if [ "${#exes[@]}" -eq 0 ]; then
  echo "windows.sh: no test executables were built" >&2
  exit 1
fi
listed="$(ctest --test-dir "$build" --show-only=json-v1)"
for exe in "${exes[@]}"; do
  if ! grep -qF "\"$exe\"" <<<"$listed"; then
    echo "windows.sh: CTest lists no test of $exe" >&2
    exit 1
  fi
done

# The corpus tests read one unit in four: under Wine every file costs many
# times as much, and the reader is the same code as on Linux. A test that
# fails once runs again: now and then Wine's own loader asserts while a test
# program that passed exits ("Inconsistency detected by ld.so: dl-fini.c"),
# which says nothing of the program; a real failure fails twice.
SCRIVANE_CORPUS_EVERY=4 ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --no-tests=error \
  --repeat until-pass:2
echo "every Windows test passed under Wine (${#exes[@]} test executables)"
