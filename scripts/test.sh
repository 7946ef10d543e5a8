#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once in a debug build with warnings as errors, once
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# Leaks of system libraries are suppressed by name; ours are not.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for preset in debug asan; do
  echo "=== ${preset} ==="
  cmake --preset "$preset" -DVORK_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" --timeout 300
done

# Each file reader's libFuzzer target, briefly: a fixed number of runs from its seed corpus (new finds go to a
# scratch folder, never into the committed corpus).
echo "=== fuzz ==="
cmake --preset fuzz >/dev/null
# target:corpus:runs:longest input. The model reader writes files on every run, so it gets fewer.
fuzzers=(vork_fuzz_ptx:fuzz/corpus/ptx:20000:70000 vork_fuzz_model_text:fuzz/corpus/model:2000:4096 vork_fuzz_stage_files:fuzz/corpus/stage:20000:70000)
cmake --build --preset fuzz -j "$jobs" --target "${fuzzers[@]%%:*}"
for entry in "${fuzzers[@]}"; do
  IFS=: read -r target corpus runs longest <<<"$entry"
  scratch=$(mktemp -d)
  ./build/fuzz/bin/"$target" -runs="$runs" -seed=1 -max_len="$longest" "$scratch" "$corpus"
  rm -rf "$scratch"
done
