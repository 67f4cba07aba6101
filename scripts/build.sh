#!/usr/bin/env bash
# Configures and builds Pelko in build/. Warnings are errors only where PELKO_WERROR=ON is set
# (CI): a newer compiler on a player's machine may warn about something new and must still build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKO_WERROR="${PELKO_WERROR:-OFF}" \
    >/dev/null
cmake --build build
