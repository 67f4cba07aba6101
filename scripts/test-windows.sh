#!/usr/bin/env bash
# Builds everything but the window for Windows (mingw-w64, in build-win/) and runs its tests
# under Wine: the same core, rules and pelko-cli tests as on Linux, the Windows-only ones, and
# pelko-cli.exe compared with the Linux pelko-cli of build/ on generated savegames.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh g++-mingw-w64-x86-64 wine64 googletest
scripts/build.sh
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKO_WERROR="${PELKO_WERROR:-OFF}" -DPELKO_GUI=OFF \
    -DPELKO_LINUX_BUILD="$PWD/build" >/dev/null
cmake --build build-win -j2
ctest --test-dir build-win --output-on-failure -j2
