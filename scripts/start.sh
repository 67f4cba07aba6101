#!/usr/bin/env bash
# Installs what is missing, builds only the program in build-app/ (without the sanitizers that
# the tests' build/ has) and opens a copy of the sample savegame in it, so that the checked-in
# sample stays as made.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh
cmake --preset app >/dev/null  # CMakePresets.json
cmake --build build-app --target pelko
game=build-app/examples/beispiel.sav
mkdir -p "$(dirname "$game")"
[ -e "$game" ] || cp examples/beispiel.sav "$game"
echo "Starting build-app/app/pelko with $game (a copy of the sample savegame)"
exec build-app/app/pelko "$game"
