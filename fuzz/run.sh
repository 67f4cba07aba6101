#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ and runs each for a bounded time, starting from the seeds in fuzz/corpus/.
# Inputs that break something are kept in build-fuzz/artifacts/. Once the fault is mended,
# copy the input into fuzz/corpus/TARGET/: ctest replays every file there (fuzz_inputs.*).
#
#   bash fuzz/run.sh [SECONDS_PER_TARGET]      (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

scripts/install-missing.sh
llvm="$(cat scripts/llvm-version)"  # the same clang as the format check's
scripts/install-missing.sh "clang-$llvm" "libclang-rt-$llvm-dev"

CC="clang-$llvm" CXX="clang++-$llvm" cmake --preset fuzz >/dev/null  # CMakePresets.json
# Only the targets: the rest of the program is built and tested with the usual compiler.
names=()
lengths=()
while read -r name _ max_len; do
    names+=("$name")
    lengths+=("$max_len")
done < <(grep '^[a-z]' fuzz/targets)
cmake --build build-fuzz --target "${names[@]/#/fuzz_}"

mkdir -p build-fuzz/artifacts
for i in "${!names[@]}"; do
    target=${names[$i]}
    max_len=${lengths[$i]}
    echo "== fuzz_$target for ${seconds}s"
    # New inputs go to a corpus of the build, so the checked-in seeds stay small.
    mkdir -p "build-fuzz/corpus/$target"
    log="build-fuzz/fuzz_$target.log"
    status=0
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    grep -E '^(INFO: seed corpus|stat::number_of_executed_units|stat::new_units_added)' "$log" ||
        true
    if [ "$status" -ne 0 ]; then
        grep -E -A40 '^(==[0-9]+==|.*broken:|.*runtime error)' "$log" | head -60
        echo "fuzz_$target found a fault (exit $status); the input is in build-fuzz/artifacts/"
        exit 1
    fi
done
