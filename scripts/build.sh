#!/usr/bin/env bash
# Configures and builds Pelko in build/. Warnings are errors only where PELKO_WERROR=ON is set
# (CI): a newer compiler on a player's machine may warn about something new and must still build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null  # CMakePresets.json
cmake --build build
