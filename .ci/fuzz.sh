#!/usr/bin/env bash
# Continuous integration, fuzz step: build the libFuzzer targets with clang
# (every library instrumented, AddressSanitizer and UndefinedBehaviorSanitizer
# on) and fuzz the reader (fuzz_parse, seeded with the Free Pascal sources),
# the model assembly (fuzz_model, seeded with the example library) and the
# description files (fuzz_descriptions, seeded with the description files of
# the Lazarus components) at the same time, FUZZ_SECONDS (default 60) each. A crash, leak or hang fails
# the step, with its input written to the checkout (crash-*, leak-*,
# timeout-*); the corpora grow in build-fuzz/corpus-parse, -model and
# -descriptions.
# Usage: .ci/fuzz.sh
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install build corpus fuzz

build=build-fuzz
seconds="${FUZZ_SECONDS:-60}"
seeds=/usr/share/fpcsrc/3.2.2/packages/fv/src
xml_seeds=$(ls -d /usr/lib/lazarus/*/components/lazcontrols/docs | head -n 1)

# A unity build (the sources of a target compiled a batch at a time)
# compiles in about a third of the time; the foreground build is the plain
# one, as users build.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON -DSCRIVANE_FUZZ=ON -DSCRIVANE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
ci_build "$build" --target fuzz_parse fuzz_model fuzz_descriptions
mkdir -p "$build/corpus-parse" "$build/corpus-model" "$build/corpus-descriptions"

declare -A pid=()
trap 'kill "${pid[@]}" 2>/dev/null || true' EXIT
fuzz() {  # NAME CORPUS SEEDS [OPTION...]: one fuzzer in the background, its output in a log
  local name=$1 corpus=$2 seed=$3
  shift 3
  "./$build/fuzz/$name" -max_total_time="$seconds" -max_len=8192 "$@" \
    "$build/$corpus" "$seed" >"$build/$name.log" 2>&1 &
  pid[$name]=$!
}
fuzz fuzz_parse corpus-parse "$seeds" -dict=fuzz/pascal.dict
fuzz fuzz_model corpus-model examples -dict=fuzz/pascal.dict
fuzz fuzz_descriptions corpus-descriptions "$xml_seeds"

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
