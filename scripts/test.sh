#!/usr/bin/env bash
# Installs what is missing, builds Pelko and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh
scripts/install-missing.sh desktop-file-utils  # checks the installed desktop entry
scripts/build.sh
ctest --test-dir build --output-on-failure -j2
