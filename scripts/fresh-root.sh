# shellcheck shell=bash
# A fresh Debian 12 root to try a package in, for scripts/test-deb.sh and
# scripts/test-linux.sh (sourced, as root; sets `set -euo pipefail` for its caller):
#
#   source scripts/fresh-root.sh      # then: fresh_root; in_root CMD...; check LABEL CMD...
#
# The root is made by debootstrap (minbase) from the Debian mirror of this machine's own apt
# sources, and kept as a tarball in ${XDG_CACHE_HOME:-~/.cache}/pelko (PELKO_DEB_CACHE) so
# that the next run unpacks it instead; without that tarball it is made afresh. Every caller
# gets a root of its own, removed again at exit.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/machine.sh"
cache=${PELKO_DEB_CACHE:-$(pelko_cache)}

work=$(mktemp -d /var/tmp/pelko-root.XXXXXX)
root=$work/root
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        if mountpoint -q "${mounted[i]}"; then
            umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
        fi
    done
    # --one-file-system: never into a mount that failed to come off
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
# For a caller whose root runs programs of its own (wineservers, Xvfb) and makes mounts inside
# itself (its own fresh roots): a run stopped midway leaves them, and they end and come off before
# the root goes. Such a caller sets `trap end_root_processes EXIT` instead.
end_root_processes() {
    local signal proc
    for signal in TERM KILL; do
        for proc in /proc/[0-9]*; do
            if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
                kill -s "$signal" "${proc#/proc/}" 2>/dev/null || true
            fi
        done
        sleep 1
    done
    { grep -o " $root/[^ ]*" /proc/mounts || true; } | sort -r | while read -r mount; do
        umount "$mount" || umount -l "$mount" || true
    done
    cleanup
}

started=$(date +%s)

# Makes the cached root when there is none yet: debootstrap into this script's root, which is
# then packed into the cache (and stays for fresh_root to use). Also on its own, beside other
# work, so that a later fresh_root only unpacks: scripts/make-root.sh.
root_tarball() {
    "$here/scripts/install-missing.sh" debootstrap
    local source_uri tarball=$cache/bookworm-minbase.tar.gz
    [ ! -f "$tarball" ] || return 0
    source_uri=$(debian_mirror)
    mkdir -p "$root"
    echo "== debootstrap --variant=minbase bookworm (no cached root yet)"
    debootstrap --variant=minbase bookworm "$root" "$source_uri" >"$work/debootstrap.log" ||
        { tail -20 "$work/debootstrap.log"; exit 1; }
    # The cache holds no mirror and no package lists: both are taken afresh on every run.
    rm -f "$root/etc/apt/sources.list"
    rm -rf "$root"/var/lib/apt/lists/* "$root"/var/cache/apt/archives/*.deb
    mkdir -p "$cache"
    tar -czf "$tarball.part.$$" -C "$root" . && mv "$tarball.part.$$" "$tarball"
}

# Unpacks (or first makes) the root, points its apt at this machine's mirror and mounts /proc,
# /dev and /dev/pts into it.
fresh_root() {
    local source_uri tarball=$cache/bookworm-minbase.tar.gz
    if [ -f "$tarball" ]; then
        echo "== root from $tarball"
        mkdir -p "$root"
        tar -xzf "$tarball" -C "$root"
    else
        root_tarball
    fi
    source_uri=$(debian_mirror)
    echo "   ready after $(($(date +%s) - started)) s"

    # The throw-away root reads its packages from this machine's mirror.
    echo "deb $source_uri bookworm main" >"$root/etc/apt/sources.list"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mounted+=("$root/proc")
    local m
    for m in dev dev/pts; do
        mount --bind "/$m" "$root/$m"
        mounted+=("$root/$m")
    done
}

# Lets the root reach this machine's X servers (/tmp/.X11-unix).
share_x_sockets() {
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mounted+=("$root/tmp/.X11-unix")
}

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

# The last line of a test: the count of failures and the time, and the exit status.
finish() {
    echo "== $((failures)) failed, $(($(date +%s) - started)) s in all"
    [ "$failures" -eq 0 ]
}
