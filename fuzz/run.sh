#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ and runs each for a bounded time, one on each core, starting from the seeds in
# fuzz/corpus/.
# Inputs that break something are kept in build-fuzz/artifacts/. Once the fault is mended,
# copy the input into fuzz/corpus/TARGET/: ctest replays every file there (fuzz_inputs.*).
#
#   bash fuzz/run.sh [SECONDS_PER_TARGET]      (default 30)
#   bash fuzz/run.sh --build                   (builds them only)
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=no
seconds="${1:-30}"
if [ "$seconds" = --build ]; then
    build_only=yes
fi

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
[ "$build_only" = no ] || exit 0

mkdir -p build-fuzz/artifacts
# One target runs on each core (a libFuzzer process uses one): its output goes to its log and its
# exit status beside it, and both are read once all have ended.
fuzz_one() {
    local target=$1 max_len=$2 status=0
    # New inputs go to a corpus of the build, so the checked-in seeds stay small.
    mkdir -p "build-fuzz/corpus/$target"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/fuzz_$target.log" 2>&1 ||
        status=$?
    echo "$status" >"build-fuzz/fuzz_$target.status"
}
cores=$(nproc)
running=0
for i in "${!names[@]}"; do
    if [ "$running" -ge "$cores" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    echo "== fuzz_${names[$i]} for ${seconds}s"
    fuzz_one "${names[$i]}" "${lengths[$i]}" &
    running=$((running + 1))
done
wait

failed=0
for target in "${names[@]}"; do
    log="build-fuzz/fuzz_$target.log"
    status=$(cat "build-fuzz/fuzz_$target.status")
    echo "== fuzz_$target"
    grep -E '^(INFO: seed corpus|stat::number_of_executed_units|stat::new_units_added)' "$log" ||
        true
    if [ "$status" -ne 0 ]; then
        grep -E -A40 '^(==[0-9]+==|.*broken:|.*runtime error)' "$log" | head -60
        echo "fuzz_$target found a fault (exit $status); the input is in build-fuzz/artifacts/"
        failed=1
    fi
done
exit "$failed"
