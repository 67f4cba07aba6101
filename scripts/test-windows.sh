#!/usr/bin/env bash
# Builds Pelko for Windows (mingw-w64, in build-win/), the window included, and runs its tests
# under Wine: the same core, rules, pelko-cli and window tests as on Linux, the Windows-only
# ones, pelko-cli.exe compared with the Linux pelko-cli of build/, and the zip unpacked and
# started, the installer installed, run and uninstalled. Then makes the zip and the installer
# a player downloads, dist/Pelko-VERSION-win64.zip and dist/Pelko-VERSION-setup.exe.
#
# The window needs a static Qt for mingw-w64: scripts/build-qt-mingw.sh builds it from Debian's
# sources on first use (about half an hour) and keeps it in ~/.cache/pelko for later runs.
#
#   bash scripts/test-windows.sh                # builds, tests, packs
#   bash scripts/test-windows.sh --build-only   # Qt for Windows and build-win/ alone (the Linux
#                                               # build/ and the tests are left to the caller)
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=no
case "${1:-}" in
    "") ;;
    --build-only) build_only=yes ;;
    *) echo "usage: scripts/test-windows.sh [--build-only]" >&2; exit 64 ;;
esac
scripts/install-missing.sh g++-mingw-w64-x86-64 wine64 googletest zip unzip fonts-liberation2 nsis \
    xvfb x11-utils  # the installer: its window on an X server, in two languages
if [ "$build_only" = no ]; then
    scripts/install-locales.sh  # Wine's German, English and French Windows
    scripts/build.sh  # the Linux pelko-cli that pelko-cli.exe is compared with
fi
qt="$(scripts/build-qt-mingw.sh | tail -n 1)"

# A build-win/ configured without this Qt (or before the window was built for Windows) cannot
# take another toolchain file: start it afresh.
if ! grep -qx "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" build-win/CMakeCache.txt 2>/dev/null; then
    rm -rf build-win
fi
PELKO_QT="$qt" cmake --preset windows >/dev/null  # CMakePresets.json
cmake --build build-win -j2
[ "$build_only" = no ] || exit 0
ctest --test-dir build-win --output-on-failure -j2
scripts/package-windows.sh build-win
