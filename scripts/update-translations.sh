#!/usr/bin/env bash
# Brings every translation up to date with the texts in the code: po/<language>.po (the core,
# pelko-cli and pelko --help; GNU gettext) and ui/translations/pelko_<language>.ts (the window;
# Qt Linguist). New texts arrive empty, changed ones marked for review; translate those, then
# build: the build fails while any is left. The tools run as the build runs them
# (po/catalogues.cmake): the window's files through the build's target update_translations, in
# build/ (configured first when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -P po/update_catalogues.cmake
[ -f build/CMakeCache.txt ] || cmake --preset linux >/dev/null
cmake --build build --target update_translations
