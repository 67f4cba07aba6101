#!/usr/bin/env bash
# Tries the Linux folder of scripts/package-linux.sh as a player of another distribution
# would: in a fresh Debian 12 root (scripts/fresh-root.sh) with only what every desktop has
# (OpenGL/EGL, libX11 and libxcb, fontconfig, FreeType, one font) and no Qt at all, the
# unpacked folder's every ELF file finds all its libraries, pelko-cli shows the sample
# savegame, pelko comes up with it loaded offscreen and on an X server (Xvfb), and
# install-desktop-entry.sh puts Pelko into the menu and takes it out again. The desktop entry
# it writes and the AppStream metadata validate, and man finds the English and German manual
# pages once the folder is in PATH.
#
#   scripts/test-linux.sh [TARBALL]   (default dist/pelko-VERSION-linux-x86_64.tar.gz; as root
#                                      or via sudo)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tarball=$(realpath "${1:-$(ls "$here"/dist/pelko-*-linux-x86_64.tar.gz | tail -n1)}")
source "$here/scripts/machine.sh"
source "$here/build-linux/desktop.sh"  # PELKO_ICON_SIZES, PELKO_APPSTREAM_ID of its build
cache=${PELKO_DEB_CACHE:-$(pelko_cache)}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo PELKO_DEB_CACHE="$cache" bash "$here/scripts/test-linux.sh" "$tarball"
fi
[ -f "$tarball" ] || { echo "no folder $tarball (scripts/package-linux.sh makes it)"; exit 1; }
"$here/scripts/install-missing.sh" desktop-file-utils appstream xvfb
export PELKO_DEB_CACHE="$cache"
source "$here/scripts/fresh-root.sh"
fresh_root

desktop=(libgl1 libegl1 libopengl0 libx11-6 libx11-xcb1 libxcb1 libfontconfig1 libfreetype6
         fonts-dejavu-core)
echo "== apt-get install ${desktop[*]}"
in_root apt-get update -qq
check "apt-get install what every desktop has" \
    in_root apt-get install -y -q --no-install-recommends "${desktop[@]}"
check "no Qt in the root" \
    sh -c "! ls '$root'/usr/lib/x86_64-linux-gnu/libQt6* 2>/dev/null"

echo "== $(basename "$tarball") unpacked in a player's home"
games=$root/home/spieler/Spiele
mkdir -p "$games"
tar -xzf "$tarball" -C "$games"
folder=$(cd "$games" && ls -d pelko-*)
check "one folder, $folder, holding pelko and pelko-cli" \
    test "$(ls "$games")" = "$folder" -a -x "$games/$folder/pelko" -a -x "$games/$folder/pelko-cli"
in_folder() {
    chroot "$root" env -i HOME=/home/spieler PATH=/usr/bin:/bin LC_ALL=C.UTF-8 "$@"
}
dir=/home/spieler/Spiele/$folder
cp "$here/examples/beispiel.sav" "$root/home/spieler/"
cp "$here/tests/ui/open_at_start.sh" "$root/home/spieler/"

# Every ELF file, libraries and plugins included, finds all it needs: in the folder or among
# the desktop's libraries.
elfs=$(cd "$root$dir" && find . -type f -exec sh -c \
    'head -c 4 "$1" | grep -q "ELF" && echo "$1"' _ {} \; | sed 's|^\./||' | sort)
echo "     $(echo "$elfs" | wc -l) ELF files"
missing() {
    local elf status=0
    for elf in $elfs; do
        if in_folder ldd "$dir/$elf" | grep "not found"; then
            echo "  in $elf"
            status=1
        fi
    done
    return $status
}
check "ldd: every ELF file finds all its libraries" missing
own_qt() { in_folder ldd "$dir/pelko" | grep -q "libQt6Widgets.so.6 => $dir/lib/"; }
check "pelko takes Qt from the folder" own_qt

check "pelko-cli show beispiel.sav" \
    in_folder sh -c "cd /home/spieler && $dir/pelko-cli show beispiel.sav |
        grep -x 'Titel          Grüne Insel'"
check "pelko beispiel.sav comes up with the savegame loaded (offscreen)" \
    in_folder bash /home/spieler/open_at_start.sh "$dir/pelko" /home/spieler/beispiel.sav

echo "== on an X server"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")
share_x_sockets
check "pelko beispiel.sav comes up with the savegame loaded (xcb, on Xvfb $display)" \
    in_folder env DISPLAY="$display" PELKO_PLATFORM=xcb \
    bash /home/spieler/open_at_start.sh "$dir/pelko" /home/spieler/beispiel.sav
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true

echo "== the desktop's pieces"
entry=$root/home/spieler/.local/share/applications/pelko.desktop
check "install-desktop-entry.sh" in_folder "$dir/install-desktop-entry.sh"
# It says what it did in Pelko's language, chosen as Pelko chooses it.
for said in "LC_ALL=C.UTF-8|Pelko steht jetzt im Menü" "LANG=en_US.UTF-8|Pelko is now in the menu" \
    "LANGUAGE=fr:de|Pelko steht jetzt im Menü" "LANG=fr_FR.UTF-8|Pelko is now in the menu"; do
    check "install-desktop-entry.sh with ${said%%|*} says \"${said#*|}\"" sh -c \
        "chroot '$root' env -i HOME=/home/spieler PATH=/usr/bin:/bin '${said%%|*}' \
         '$dir/install-desktop-entry.sh' | grep -q '^${said#*|} ('"
done
check "the menu entry starts the folder's pelko" grep -qx "Exec=\"$dir/pelko\" %f" "$entry"
check "the menu entry validates" desktop-file-validate "$entry"
for size in $PELKO_ICON_SIZES; do
    check "icon ${size}x$size in the home's icon theme" \
        cmp "$root/home/spieler/.local/share/icons/hicolor/${size}x$size/apps/pelko.png" \
        "$here/resources/pelko-$size.png"
done
check "install-desktop-entry.sh --remove" in_folder "$dir/install-desktop-entry.sh" --remove
check "the menu entry and icons are gone" sh -c "! ls '$entry' \
    '$root'/home/spieler/.local/share/icons/hicolor/*/apps/pelko.png 2>/dev/null"
check "the AppStream metadata validates" \
    appstreamcli validate --no-net "$root$dir/share/metainfo/$PELKO_APPSTREAM_ID.metainfo.xml"

echo "== the manual pages, found through PATH (man-db)"
check "apt-get install man-db" in_root apt-get install -y -q --no-install-recommends man-db
# Each page in its language, told apart by a heading of its own.
while IFS='|' read -r options page heading; do
    check "man ${options:+$options }$page" in_folder env PATH="$dir:/usr/bin:/bin" \
        sh -c "man $options -P cat $page | grep -x '$heading'"
done <<'PAGES'
|pelko|DESCRIPTION
|pelko-cli|EXIT STATUS
-L de|pelko|BESCHREIBUNG
-L de|pelko-cli|EXIT-STATUS
PAGES
check "the licences of Pelko, Qt and the face" \
    test -s "$root$dir/LICENSE" -a -s "$root$dir/Lizenzen/libqt6core6.txt" \
    -a -s "$root$dir/Lizenzen/Liberation-Sans-OFL-1.1.txt" \
    -a -s "$root$dir/Lizenzen/common-licenses/LGPL-3"

finish
