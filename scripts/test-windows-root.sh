#!/usr/bin/env bash
# The Windows tests of build-win/ (scripts/test-windows.sh builds them) in a fresh Debian 12 root
# (scripts/fresh-root.sh), as on a new contributor's machine: what they need is installed by the
# project's own scripts, and each of RUNS runs starts with no Wine prefix (build-win/wineprefix
# is removed before each). Prints each run's result and time; fails when a run failed.
#
#   scripts/test-windows-root.sh [RUNS]   (default 3; as root or via sudo)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
source "$here/scripts/machine.sh"
cache=${PELKO_DEB_CACHE:-$(pelko_cache)}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo PELKO_DEB_CACHE="$cache" bash "$here/scripts/test-windows-root.sh" "$runs"
fi
build=$here/build-win
qt=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
qt=${qt%/lib/cmake/Qt6}
if [ ! -f "$build/CTestTestfile.cmake" ] || [ ! -d "$qt" ]; then
    echo "no build-win/ with its Qt (scripts/test-windows.sh makes them)"
    exit 1
fi
export PELKO_DEB_CACHE="$cache"
source "$here/scripts/fresh-root.sh"
trap end_root_processes EXIT
fresh_root

# The tree where it is (its build directories name their files by these paths), and the Qt that
# the zip and installer tests pack, read-only.
for dir in "$here" "$qt"; do
    mkdir -p "$root$dir"
    mount --bind "$dir" "$root$dir"
    mounted+=("$root$dir")
done
mount -o remount,bind,ro "$root$qt"

echo "== what the Windows tests need, by the project's scripts"
in_root apt-get update -qq
# scripts/test-windows.sh's list, without the compilers but with their binutils (strip,
# objdump and strings, which the zip and installer tests use).
check "install-missing.sh" in_root bash "$here/scripts/install-missing.sh" cmake wine64 binutils \
    binutils-mingw-w64-x86-64 zip unzip fonts-liberation fonts-liberation2 nsis xvfb x11-utils
check "install-locales.sh" in_root bash "$here/scripts/install-locales.sh"
[ "$failures" -eq 0 ] || finish

for ((run = 1; run <= runs; run++)); do
    # A server of the last run's prefix would still write into it.
    in_root env WINEPREFIX="$build/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$build/wineprefix" "$build"/wineprefix.* "$build"/wineprefix-*
    run_started=$(date +%s)
    if in_root ctest --test-dir "$build" --output-on-failure -j2 >"$work/out" 2>&1; then
        echo "ok   run $run: $(($(date +%s) - run_started)) s"
    else
        echo "FAIL run $run: $(($(date +%s) - run_started)) s"
        grep -a -B2 -A25 '\*\*\*Failed\|\*\*\*Timeout\|\*\*\*Not Run\|Failure$' "$work/out" |
            head -120 | sed 's/^/     /'
        failures=$((failures + 1))
    fi
done
finish
