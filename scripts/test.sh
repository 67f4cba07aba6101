#!/usr/bin/env bash
# Installs what is missing, builds Pelko and runs every test: Linux, then Windows under Wine.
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
scripts/install-missing.sh
scripts/install-missing.sh wine wine64  # the launcher tests make a real Wine prefix
scripts/install-missing.sh desktop-file-utils  # checks the installed desktop entry
scripts/install-missing.sh python3-jsonschema  # checks pelko-cli's JSON against its schema
# A screen reader's view of the window: an X display, a D-Bus session with its accessibility bus,
# and an AT-SPI client (tests/ui/atspi).
scripts/install-missing.sh xvfb xauth dbus-daemon at-spi2-core python3-pyatspi
scripts/install-locales.sh  # the languages the tests try Pelko in
scripts/build.sh
ctest --test-dir build --output-on-failure -j2
if [ "$windows" = yes ]; then
    bash scripts/test-windows.sh  # the Windows build under Wine (installs mingw-w64 and wine64)
fi
