#!/usr/bin/env bash
# Installs what is missing, builds Pelko and runs every test: Linux, then Windows under Wine.
# The Linux build (build/) is the program, its tests and the benchmarks under AddressSanitizer
# and UndefinedBehaviorSanitizer: one build and one run both test and catch memory faults.
#
#   bash scripts/test.sh            # everything (what CI runs first)
#   bash scripts/test.sh --linux    # the Linux build and its tests alone, without Windows
set -euo pipefail
cd "$(dirname "$0")/.."
windows=yes
case "${1:-}" in
    "") ;;
    --linux) windows=no ;;
    *) echo "usage: scripts/test.sh [--linux]" >&2; exit 64 ;;
esac
started=$(date +%s)
said() { echo "== [scripts/test.sh $(($(date +%s) - started)) s] $*"; }
scripts/install-missing.sh
scripts/install-missing.sh libbenchmark-dev  # the benchmarks are built with the tests
scripts/install-missing.sh wine wine64  # the launcher tests make a real Wine prefix
scripts/install-missing.sh desktop-file-utils  # checks the installed desktop entry
scripts/install-missing.sh python3-jsonschema  # checks pelko-cli's JSON against its schema
# A screen reader's view of the window: an X display, a D-Bus session with its accessibility bus,
# and an AT-SPI client (tests/ui/atspi).
scripts/install-missing.sh xvfb xauth dbus-daemon at-spi2-core python3-pyatspi
# ... and a real screen reader that speaks it (tests/ui/orca), keys pressed by xdotool, in a
# window manager as on a desktop.
scripts/install-missing.sh orca speech-dispatcher speech-dispatcher-espeak-ng xdotool openbox
scripts/install-locales.sh  # the languages the tests try Pelko in

# The Windows build (and Qt for Windows, when it is not built yet) runs beside the Linux build
# and tests at a low priority: it takes the cores they leave idle, and they keep theirs. (Not the
# lowest: what .ci/run builds beside this script at the lowest waits for it.)
windows_build=
if [ "$windows" = yes ]; then
    mkdir -p build
    # In a process group of its own, so that the compilers end with it.
    setsid scripts/lowly.sh 10 bash scripts/test-windows.sh --build-only >build/windows-build.log 2>&1 &
    windows_build=$!
    # A failed Linux build or test ends the script; the Windows build goes on from there next time.
    trap '[ -z "$windows_build" ] || kill -- "-$windows_build" 2>/dev/null || true' EXIT
fi

said "installed"
scripts/build.sh
said "the Linux build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build --output-on-failure -j2
said "the Linux tests"
if [ "$windows" = yes ]; then
    status=0
    wait "$windows_build" || status=$?
    windows_build=
    if [ "$status" -ne 0 ]; then
        tail -n 60 build/windows-build.log
        echo "the Windows build failed; its output is in build/windows-build.log" >&2
        exit 1
    fi
    said "the Windows build"
    bash scripts/test-windows.sh  # the Windows tests under Wine, the zip and the installer
    said "the Windows tests"
fi
