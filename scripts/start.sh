#!/usr/bin/env bash
# Installs what is missing, builds Pelko and starts it in examples/, beside the sample savegame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh
scripts/build.sh
cd examples
if [ -x ../build/app/pelko ]; then
    exec ../build/app/pelko
fi
exec ../build/cli/pelko-cli show beispiel.sav
