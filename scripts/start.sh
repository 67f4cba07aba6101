#!/usr/bin/env bash
# Installs what is missing, builds only the program (the tests are for scripts/test.sh) and
# opens a copy of the sample savegame in it, so that the checked-in sample stays as made.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh
cmake --preset linux >/dev/null  # CMakePresets.json
cmake --build build --target pelko
game=build/examples/beispiel.sav
mkdir -p "$(dirname "$game")"
[ -e "$game" ] || cp examples/beispiel.sav "$game"
echo "Starting build/app/pelko with $game (a copy of the sample savegame)"
exec build/app/pelko "$game"
