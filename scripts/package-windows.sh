#!/usr/bin/env bash
# Packs the Windows build into what a player downloads: the zip and the installer (NSIS),
# both with the same files: pelko.exe, pelko-cli.exe (both stripped), LIESMICH.txt (German)
# and README.txt (English), Pelko's licence, and the licence notices of Qt and of the libraries
# built into it (from the Qt that scripts/build-qt-mingw.sh made for build-win/) and of the
# font it carries.
#
#   scripts/package-windows.sh [BUILD_DIR [ZIP [SETUP]]]
#       default: build-win dist/Pelko-VERSION-win64.zip dist/Pelko-VERSION-setup.exe;
#       SETUP "-": the zip alone
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build-win}" && pwd)"
version="$(cat "$build/version.txt")"
zip="${2:-$root/dist/Pelko-$version-win64.zip}"
setup="${3:-$root/dist/Pelko-$version-setup.exe}"
"$root/scripts/install-missing.sh" zip nsis

qt="$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
qt="${qt%/lib/cmake/Qt6}"
if [ -z "$qt" ] || [ ! -d "$qt/licenses" ]; then
    echo "package-windows: $build was not configured with a Qt of scripts/build-qt-mingw.sh" >&2
    exit 1
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# What the build makes (packaging/windows.cmake): pelko.exe and pelko-cli.exe, stripped with
# mingw-w64's strip, LIESMICH.txt, README.txt and LICENSE.txt.
cmake --install "$build" --prefix "$stage" --strip >/dev/null
if [ ! -f "$stage/pelko.exe" ]; then
    echo "package-windows: $build does not install pelko.exe at the top" \
        "(configure it with the preset windows: CMAKE_INSTALL_BINDIR=.)" >&2
    exit 1
fi
mkdir -p "$stage/Lizenzen"
# UTF-8 with a byte order mark and Windows line ends, as the build makes its texts: without the
# mark, Notepad before Windows 10 (and Wine's) takes the umlauts for the ANSI code page.
crlf() { { printf '\357\273\277'; sed '1s/^\xEF\xBB\xBF//; s/\r*$/\r/' "$1"; } >"$2"; }
crlf "$qt/licenses/LGPL-3.0-only.txt" "$stage/Lizenzen/Qt-LGPL-3.0.txt"
crlf "$qt/licenses/GPL-3.0-only.txt" "$stage/Lizenzen/Qt-GPL-3.0.txt"
crlf "$qt/licenses/third-party.txt" "$stage/Lizenzen/Qt-Bibliotheken.txt"
crlf "$qt/licenses/debian-copyright.txt" "$stage/Lizenzen/Qt-Debian-copyright.txt"
# The window's face inside pelko.exe (fonts-liberation2): its copyright and the OFL's text.
crlf /usr/share/doc/fonts-liberation2/copyright "$stage/Lizenzen/Liberation-Sans-OFL-1.1.txt"

# The zip is portable: with this file beside pelko.exe, Pelko keeps its settings in pelko.ini
# there, not in the registry that an installed Pelko uses. The installer leaves it out.
printf '%s\n' \
    "Solange diese Datei neben pelko.exe liegt, speichert Pelko seine Einstellungen in pelko.ini daneben." \
    "While this file lies beside pelko.exe, Pelko keeps its settings in pelko.ini beside it." \
    >"$stage/portable.in"
crlf "$stage/portable.in" "$stage/portable"
rm "$stage/portable.in"

mkdir -p "$(dirname "$zip")"
rm -f "$zip"
# Fixed times and order: the same build gives the same zip.
find "$stage" -exec touch -h -d '2026-01-01 00:00:00 UTC' {} +
(cd "$stage" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | zip -q -X -@ "$zip")
echo "$zip"
rm "$stage/portable"

[ "$setup" = - ] && exit 0

# The installer puts exactly the zip's files into place, and its uninstaller removes exactly
# those (and the folders they made, when empty).
nsis="$(mktemp -d)"
trap 'rm -rf "$stage" "$nsis"' EXIT
(
    cd "$stage"
    find . -type d | LC_ALL=C sort | sed 's|^\./\?||' | while read -r dir; do
        echo "SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
        find "./$dir" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
            echo "File \"$stage/${file#./}\""
        done
    done
    echo "SetOutPath \"\$INSTDIR\""
) >"$nsis/files.nsh"
(
    cd "$stage"
    find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g' |
        while read -r file; do echo "Delete \"\$INSTDIR\\$file\""; done
    find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g' |
        while read -r dir; do echo "RMDir \"\$INSTDIR\\$dir\""; done
) >"$nsis/unfiles.nsh"
mkdir -p "$(dirname "$setup")"
# The size the list of installed programs shows, in KiB, known here: measured by the installer,
# it would print its English figures among the installer's own words.
makensis -V2 -DVERSION="$version" -DVERSION4="$(echo "$version.0.0.0" | cut -d. -f1-4)" \
    -DSTAGE="$stage" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DFILES="$nsis/files.nsh" \
    -DUNFILES="$nsis/unfiles.nsh" -DICON="$root/resources/pelko.ico" -DOUTFILE="$setup" \
    "$root/packaging/windows/pelko.nsi" >"$nsis/makensis.log" ||
    { cat "$nsis/makensis.log" >&2; exit 1; }
echo "$setup"
