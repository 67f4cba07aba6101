#!/usr/bin/env bash
# Packs the Windows build into the zip a player downloads: pelko.exe, pelko-cli.exe (both
# stripped), LIESMICH.txt, Pelko's licence, and the licence notices of Qt and of the libraries
# built into it (from the Qt that scripts/build-qt-mingw.sh made for build-win/) and of the
# font it carries.
#
#   scripts/package-windows.sh [BUILD_DIR [ZIP]]   # default: build-win dist/Pelko-1.0-win64.zip
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-win}" && pwd)"
zip="${2:-$root/dist/Pelko-1.0-win64.zip}"

qt="$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
qt="${qt%/lib/cmake/Qt6}"
if [ -z "$qt" ] || [ ! -d "$qt/licenses" ]; then
    echo "package-windows: $build was not configured with a Qt of scripts/build-qt-mingw.sh" >&2
    exit 1
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Lizenzen"
for program in app/pelko.exe cli/pelko-cli.exe; do
    x86_64-w64-mingw32-strip -o "$stage/$(basename "$program")" "$build/$program"
done
# Windows line ends, so that every editor of Windows shows the texts as they are meant.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf "$root/resources/windows/LIESMICH.txt" "$stage/LIESMICH.txt"
crlf "$root/LICENSE" "$stage/LICENSE.txt"
crlf "$qt/licenses/LGPL-3.0-only.txt" "$stage/Lizenzen/Qt-LGPL-3.0.txt"
crlf "$qt/licenses/GPL-3.0-only.txt" "$stage/Lizenzen/Qt-GPL-3.0.txt"
crlf "$qt/licenses/third-party.txt" "$stage/Lizenzen/Qt-Bibliotheken.txt"
crlf "$qt/licenses/debian-copyright.txt" "$stage/Lizenzen/Qt-Debian-copyright.txt"
# The window's face inside pelko.exe (fonts-liberation2): its copyright and the OFL's text.
crlf /usr/share/doc/fonts-liberation2/copyright "$stage/Lizenzen/Liberation-Sans-OFL-1.1.txt"

mkdir -p "$(dirname "$zip")"
rm -f "$zip"
# Fixed times and order: the same build gives the same zip.
find "$stage" -exec touch -h -d '2026-01-01 00:00:00 UTC' {} +
(cd "$stage" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | zip -q -X -@ "$zip")
echo "$zip"
