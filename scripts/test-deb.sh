#!/usr/bin/env bash
# Tries the Debian package as a new player would, on a fresh Debian 12 root: installs it with
# `apt-get install ./pelko_VERSION-1_amd64.deb` (and nothing it does not declare), runs
# `pelko-cli show` on the sample savegame and `pelko-cli --help`, starts `pelko beispiel.sav`
# offscreen and waits until it is up with the savegame loaded, validates the installed desktop
# entry and AppStream metadata, looks at the icons and shows the manual pages (English, and
# German in a German locale).
# Whatever the package forgot to declare is missing there.
#
#   scripts/test-deb.sh [DEB]          (default dist/pelko_VERSION-1_amd64.deb; as root or via sudo)
#
# The root is the fresh Debian 12 root of scripts/fresh-root.sh (debootstrap minbase, cached
# as a tarball in ${XDG_CACHE_HOME:-~/.cache}/pelko). With PELKO_DEB_SCREENSHOT=FILE
# and an X server in DISPLAY, the installed pelko also shows its window there and FILE gets a
# screenshot of it (placed by -geometry, since an X server without a window manager maximizes
# nothing).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(cat "$here/build-deb/version.txt")
source "$here/build-deb/desktop.sh"  # PELKO_ICON_SIZES, PELKO_APPSTREAM_ID
deb=$(realpath "${1:-$here/dist/pelko_$version-1_amd64.deb}")
source "$here/scripts/machine.sh"
cache=${PELKO_DEB_CACHE:-$(pelko_cache)}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo PELKO_DEB_CACHE="$cache" PELKO_DEB_SCREENSHOT="${PELKO_DEB_SCREENSHOT:-}" \
        DISPLAY="${DISPLAY:-}" bash "$here/scripts/test-deb.sh" "$deb"
fi
[ -f "$deb" ] || { echo "no package $deb (scripts/package-deb.sh makes it)"; exit 1; }
"$here/scripts/install-missing.sh" desktop-file-utils appstream file
export PELKO_DEB_CACHE="$cache"
source "$here/scripts/fresh-root.sh"
fresh_root

echo "== apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
cp "$deb" "$root/root/"
cp "$here/examples/beispiel.sav" "$root/root/"
cp "$here/tests/ui/open_at_start.sh" "$root/root/"
check "apt-get install ./$(basename "$deb") (declared dependencies only)" \
    in_root sh -c "cd /root && apt-get install -y -q --no-install-recommends ./$(basename "$deb")"
echo "     $(grep -c '^Setting up' "$work/out") packages set up, pelko among them:" \
    "$(grep -c '^Setting up pelko ' "$work/out")"

check "pelko-cli show beispiel.sav" \
    in_root sh -c 'cd /root && pelko-cli show beispiel.sav | grep -x "Titel          Grüne Insel"'
check "pelko-cli --help" \
    in_root sh -c 'pelko-cli --help | grep -q "^Aufruf: pelko-cli show"'
check "pelko-cli --version" in_root sh -c "pelko-cli --version | grep -qx 'pelko-cli $version'"
check "pelko beispiel.sav comes up with the savegame loaded (offscreen)" \
    in_root bash /root/open_at_start.sh /usr/bin/pelko /root/beispiel.sav
check "menus get a sans-serif face, not a monospaced one" \
    in_root sh -c 'fc-match sans-serif | grep -v Mono'
check "the desktop entry validates" \
    desktop-file-validate "$root/usr/share/applications/pelko.desktop"
check "the AppStream metadata validates" \
    appstreamcli validate --no-net "$root/usr/share/metainfo/$PELKO_APPSTREAM_ID.metainfo.xml"
for size in $PELKO_ICON_SIZES; do
    check "icon ${size}x$size" sh -c "file '$root/usr/share/icons/hicolor/${size}x$size/apps/pelko.png' |
        grep -q 'PNG image data, $size x $size,'"
done
check "the licence" grep -q "^License: GPL-3+" "$root/usr/share/doc/pelko/copyright"

echo "== man-db, for the manual pages; a German locale, as a German system has it"
check "apt-get install man-db locales" \
    in_root apt-get install -y -q --no-install-recommends man-db locales
check "locale-gen de_DE.UTF-8" \
    in_root sh -c 'echo "de_DE.UTF-8 UTF-8" >>/etc/locale.gen && locale-gen'
# Each page in the language of the locale, told apart by a heading of its own.
while IFS='|' read -r lang page heading; do
    check "LANG=$lang man $page" in_root sh -c \
        "env -u LC_ALL LANG=$lang man -P cat $page | grep -x '$heading'"
done <<'PAGES'
C.UTF-8|pelko|DESCRIPTION
C.UTF-8|pelko-cli|EXIT STATUS
de_DE.UTF-8|pelko|BESCHREIBUNG
de_DE.UTF-8|pelko-cli|EXIT-STATUS
PAGES
check "man -L de pelko-cli" in_root sh -c 'man -L de -P cat pelko-cli | grep -x SPRACHE'
check "man pelko" in_root sh -c 'man -P cat pelko | grep -q "pelko-cli(1)"'

if [ -n "${PELKO_DEB_SCREENSHOT:-}" ]; then
    echo "== pelko beispiel.sav on $DISPLAY"
    share_x_sockets
    chroot "$root" env -i HOME=/root PATH=/usr/bin:/bin LC_ALL=C.UTF-8 DISPLAY="$DISPLAY" \
        sh -c 'cd /root && exec pelko -geometry 1000x700+0+0 beispiel.sav' 2>"$work/pelko.err" &
    pid=$!
    sleep 5
    import -display "$DISPLAY" -window root "$PELKO_DEB_SCREENSHOT"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "   screenshot in $PELKO_DEB_SCREENSHOT"
fi

finish
