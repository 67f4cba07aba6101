#!/usr/bin/env bash
# Tries the Debian package as a new player would, on a fresh Debian 12 root: installs it with
# `apt-get install ./pelko_1.0-1_amd64.deb` (and nothing it does not declare), runs
# `pelko-cli show` on the sample savegame, `pelko-cli --help` and `man pelko-cli`, starts
# `pelko beispiel.sav` offscreen and waits until it is up with the savegame loaded, and
# validates the installed desktop entry. Whatever the package forgot to declare is missing
# there.
#
#   scripts/test-deb.sh [DEB]          (default dist/pelko_1.0-1_amd64.deb; as root or via sudo)
#
# The root is made by debootstrap (minbase) from the Debian mirror of this machine's own apt
# sources, and kept as a tarball in ${XDG_CACHE_HOME:-~/.cache}/pelko so that the next run
# unpacks it instead; without that tarball it is made afresh. With PELKO_DEB_SCREENSHOT=FILE
# and an X server in DISPLAY, the installed pelko also shows its window there and FILE gets a
# screenshot of it (placed by -geometry, since an X server without a window manager maximizes
# nothing).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "${1:-$here/dist/pelko_1.0-1_amd64.deb}")
cache=${PELKO_DEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelko}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo PELKO_DEB_CACHE="$cache" PELKO_DEB_SCREENSHOT="${PELKO_DEB_SCREENSHOT:-}" \
        DISPLAY="${DISPLAY:-}" bash "$here/scripts/test-deb.sh" "$deb"
fi
[ -f "$deb" ] || { echo "no package $deb (scripts/package-deb.sh makes it)"; exit 1; }
"$here/scripts/install-missing.sh" debootstrap desktop-file-utils

# The Debian mirror this machine's apt uses for its main suite (not the security one).
mirror() {
    local uri
    uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
        awk '$2 !~ /-(security|updates|backports)$/ && $1 !~ /security/ { print $1; exit }')
    if [ -z "$uri" ]; then  # no package lists yet: the sources themselves
        uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
                  /etc/apt/sources.list.d/*.sources 2>/dev/null |
            awk '/^deb / && $2 !~ /security/ { print $2; exit }
                 /^URIs:/ && $2 !~ /security/ { print $2; exit }')
    fi
    [ -n "$uri" ] || { echo "no Debian mirror in this machine's apt sources" >&2; return 1; }
    echo "$uri"
}

work=$(mktemp -d /var/tmp/pelko-deb.XXXXXX)
root=$work/root
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
    done
    # --one-file-system: never into a mount that failed to come off
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

started=$(date +%s)
source_uri=$(mirror)
tarball=$cache/bookworm-minbase.tar.gz
mkdir -p "$root"
if [ -f "$tarball" ]; then
    echo "== root from $tarball"
    tar -xzf "$tarball" -C "$root"
else
    echo "== debootstrap --variant=minbase bookworm (no cached root yet)"
    debootstrap --variant=minbase bookworm "$root" "$source_uri" >"$work/debootstrap.log" ||
        { tail -20 "$work/debootstrap.log"; exit 1; }
    # The cache holds no mirror and no package lists: both are taken afresh on every run.
    rm -f "$root/etc/apt/sources.list"
    rm -rf "$root"/var/lib/apt/lists/* "$root"/var/cache/apt/archives/*.deb
    mkdir -p "$cache"
    tar -czf "$tarball.part" -C "$root" . && mv "$tarball.part" "$tarball"
fi
echo "   ready after $(($(date +%s) - started)) s"

# The throw-away root reads its packages from this machine's mirror.
echo "deb $source_uri bookworm main" >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
for m in dev dev/pts; do
    mount --bind "/$m" "$root/$m"
    mounted+=("$root/$m")
done

in_root() {
    chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive http_proxy="${http_proxy:-}" \
        https_proxy="${https_proxy:-}" "$@"
}
failures=0
check() {  # check LABEL COMMAND...: runs it, says ok or FAIL
    local label=$1
    shift
    if "$@" >"$work/out" 2>&1; then
        echo "ok   $label"
    else
        echo "FAIL $label"
        sed 's/^/     /' "$work/out" | tail -30
        failures=$((failures + 1))
    fi
}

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
check "pelko-cli --version" in_root sh -c 'pelko-cli --version | grep -qx "pelko-cli 1.0"'
check "pelko beispiel.sav comes up with the savegame loaded (offscreen)" \
    in_root bash /root/open_at_start.sh /usr/bin/pelko /root/beispiel.sav
check "menus get a sans-serif face, not a monospaced one" \
    in_root sh -c 'fc-match sans-serif | grep -v Mono'
check "the desktop entry validates" \
    desktop-file-validate "$root/usr/share/applications/pelko.desktop"
for icon in 16x16 32x32; do
    check "icon $icon" test -s "$root/usr/share/icons/hicolor/$icon/apps/pelko.png"
done
check "the licence" grep -q "^License: GPL-3+" "$root/usr/share/doc/pelko/copyright"

echo "== man-db, for the manual pages"
check "apt-get install man-db" in_root apt-get install -y -q --no-install-recommends man-db
check "man pelko-cli" in_root sh -c 'man -P cat pelko-cli | grep -q "^EXIT-STATUS"'
check "man pelko" in_root sh -c 'man -P cat pelko | grep -q "pelko-cli(1)"'

if [ -n "${PELKO_DEB_SCREENSHOT:-}" ]; then
    echo "== pelko beispiel.sav on $DISPLAY"
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mounted+=("$root/tmp/.X11-unix")
    chroot "$root" env -i HOME=/root PATH=/usr/bin:/bin LC_ALL=C.UTF-8 DISPLAY="$DISPLAY" \
        sh -c 'cd /root && exec pelko -geometry 1000x700+0+0 beispiel.sav' 2>"$work/pelko.err" &
    pid=$!
    sleep 5
    import -display "$DISPLAY" -window root "$PELKO_DEB_SCREENSHOT"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "   screenshot in $PELKO_DEB_SCREENSHOT"
fi

echo "== $((failures)) failed, $(($(date +%s) - started)) s in all"
[ "$failures" -eq 0 ]
