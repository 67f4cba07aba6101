#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/), makes savegames of 1, 32 and 256 MiB with the
# storehouse near the end, runs everything and writes BENCHMARKS.md.
#
#   bash bench/run.sh [REPETITIONS]     (default 5; every figure is the median of the runs)
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions="${1:-5}"

scripts/install-missing.sh
scripts/install-missing.sh libbenchmark-dev strace time python3 xvfb xauth

cmake --preset bench >/dev/null  # CMakePresets.json
cmake --build build-bench

out=build-bench/results
games=build-bench/savegames
mkdir -p "$out" "$games"
declare -A sizes=([1MiB]=1048576 [32MiB]=33554432 [256MiB]=268435456)
# Written afresh every run: how a file came into the page cache changes how fast it maps.
for label in 1MiB 32MiB 256MiB; do
    build-bench/examples/pelko-savegen --size "${sizes[$label]}" "$games/$label.sav"
done
build-bench/examples/pelko-savegen --size 1048576 --capacity 100 "$games/1MiB-capacity100.sav"
# Warm page cache for everything, the plain read included.
cat "$games"/*.sav >/dev/null
cut -d ' ' -f 1-3 /proc/loadavg >"$out/loadavg.txt"

build-bench/bench/pelko-bench --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/pelko-bench.json" --benchmark_out_format=json \
    --cli build-bench/cli/pelko-cli --low-capacity "$games/1MiB-capacity100.sav" \
    1MiB="$games/1MiB.sav" 32MiB="$games/32MiB.sav" 256MiB="$games/256MiB.sav"

if [ -x build-bench/bench/pelko-bench-window ]; then
    QT_QPA_PLATFORM=offscreen build-bench/bench/pelko-bench-window \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/window.json" --benchmark_out_format=json \
        1MiB="$games/1MiB.sav" 32MiB="$games/32MiB.sav" 256MiB="$games/256MiB.sav"
    # The same start-up, on an X server instead of offscreen: there a window is mapped and
    # painted for real, as a player sees it.
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
        build-bench/bench/pelko-bench-window --benchmark_filter=StartUp \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/window-x11.json" --benchmark_out_format=json
else
    rm -f "$out/window.json" "$out/window-x11.json"
fi

# Peak memory of one `pelko-cli show` process on the largest savegame.
: >"$out/peak-memory.txt"
for _ in $(seq "$repetitions"); do
    /usr/bin/time -v build-bench/cli/pelko-cli show "$games/256MiB.sav" 2>&1 >/dev/null |
        sed -n 's/.*Maximum resident set size (kbytes): //p' >>"$out/peak-memory.txt"
done

# The system calls of one save: which writes reach the savegame. Without the backup, which
# writes other files and is measured on its own (Backup).
cp "$games/1MiB.sav" "$out/save.sav"
strace -f -c -e trace=write,pwrite64 -o "$out/strace-c.txt" \
    build-bench/cli/pelko-cli set --no-backup "$out/save.sav" Stein=5 >/dev/null
strace -f -e trace=openat,write,pwrite64,fsync -o "$out/strace.txt" \
    build-bench/cli/pelko-cli set --no-backup "$out/save.sav" Stein=6 >/dev/null

python3 bench/report.py "$out" "$repetitions" "$(stat -c %s "$games/256MiB.sav")" >BENCHMARKS.md
echo "wrote BENCHMARKS.md"
