#!/usr/bin/env bash
# Continuous integration, fuzz step: build the libFuzzer targets with clang
# (every library instrumented, AddressSanitizer and UndefinedBehaviorSanitizer
# on) and fuzz the reader (fuzz_parse, seeded with the Free Pascal sources)
# and the model assembly (fuzz_model, seeded with the example library) at
# the same time, FUZZ_SECONDS (default 60) each. A crash, leak or hang fails
# the step, with its input written to the checkout (crash-*, leak-*,
# timeout-*); the corpora grow in build-fuzz/corpus-parse and -model.
# Usage: .ci/fuzz.sh
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build corpus fuzz

build=build-fuzz
seconds="${FUZZ_SECONDS:-60}"
seeds=/usr/share/fpcsrc/3.2.2/packages/fv/src

# A unity build (the sources of a target compiled a batch at a time)
# compiles in about a third of the time; the foreground build is the plain
# one, as users build.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON -DSCRIVANE_FUZZ=ON -DSCRIVANE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
ci_build "$build" --target fuzz_parse fuzz_model
mkdir -p "$build/corpus-parse" "$build/corpus-model"

declare -A pid=()
trap 'kill "${pid[@]}" 2>/dev/null || true' EXIT
fuzz() {  # NAME CORPUS SEEDS: one fuzzer in the background, its output in a log
  "./$build/fuzz/$1" -max_total_time="$seconds" -max_len=8192 -dict=fuzz/pascal.dict \
    "$build/$2" "$3" >"$build/$1.log" 2>&1 &
  pid[$1]=$!
}
fuzz fuzz_parse corpus-parse "$seeds"
fuzz fuzz_model corpus-model examples

# Each log is shown when its fuzzer ends; a crash ends the other one at once.
while [ "${#pid[@]}" -gt 0 ]; do
  status=0
  wait -n -p ended "${pid[@]}" || status=$?
  for name in "${!pid[@]}"; do [ "${pid[$name]}" = "$ended" ] && break; done
  unset "pid[$name]"
  echo "=== $name (exit code $status)"
  cat "$build/$name.log"
  if [ "$status" -ne 0 ]; then
    echo "fuzz.sh: $name failed" >&2
    exit 1
  fi
done
