#!/usr/bin/env bash
# Continuous integration, Windows step: cross-build the program and every
# test for 64-bit Windows with MinGW-w64, then run each test executable
# under Wine in a private prefix inside the build folder. Fails on any
# build error or failing test.
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest)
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

build=build-win
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)"

export WINEPREFIX="$PWD/$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer prompts
wineboot --init >/dev/null 2>&1 || true

mapfile -t tests < <(find "$build/tests" -name '*_tests.exe' -not -path '*/CMakeFiles/*' | sort)
if [ "${#tests[@]}" -eq 0 ]; then
  echo "no test executables were built" >&2
  exit 1
fi

failed=()
for t in "${tests[@]}"; do
  echo "=== $t"
  if ! wine "$t" --gtest_brief=1; then
    failed+=("$t")
  fi
done
wineserver -k || true

if [ "${#failed[@]}" -gt 0 ]; then
  echo "failing under Wine: ${failed[*]}" >&2
  exit 1
fi
echo "every Windows test passed under Wine"
