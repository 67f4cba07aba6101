#!/usr/bin/env bash
# Brings every translation up to date with the texts in the code: po/<language>.po (the core,
# pelko-cli and pelko --help; GNU gettext) and ui/translations/pelko_<language>.ts (the window;
# Qt Linguist). New texts arrive empty, changed ones marked for review; translate those, then
# build: the build fails while any is left.
set -euo pipefail
cd "$(dirname "$0")/.."
texts=$(sed -n 's/^set(PELKO_TEXT_FILES \(.*\))$/\1/p' po/catalogues.cmake)
languages=$(sed -n 's/^set(PELKO_TRANSLATIONS \(.*\))$/\1/p' po/catalogues.cmake)
pot=$(mktemp)
trap 'rm -f "$pot"' EXIT
# shellcheck disable=SC2086
xgettext --extract-all --language=C++ --from-code=UTF-8 --no-wrap --no-location --sort-output \
    --package-name=Pelko -o "$pot" $texts
qt_bin=$(qtpaths6 --query QT_HOST_BINS)
for language in $languages; do
    msgmerge --quiet --update --backup=none --no-wrap --no-location --sort-output \
        "po/$language.po" "$pot"
    "$qt_bin/lupdate" -silent -locations none -extensions cpp,h ui \
        -ts "ui/translations/pelko_$language.ts"
    msgfmt --check --statistics -o /dev/null "po/$language.po"
done
