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

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# Everything but the NSIS script comes from the build's install rules (packaging/windows.cmake):
# pelko.exe and pelko-cli.exe, stripped with mingw-w64's strip, the texts and licences in
# Windows' form, and the zip's `portable`.
cmake --install "$build" --prefix "$stage" --strip >/dev/null
if [ ! -f "$stage/pelko.exe" ]; then
    echo "package-windows: $build does not install pelko.exe at the top" \
        "(configure it with the preset windows: CMAKE_INSTALL_BINDIR=.)" >&2
    exit 1
fi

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
