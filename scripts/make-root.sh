#!/usr/bin/env bash
# Makes the cached Debian 12 root that scripts/test-deb.sh and scripts/test-linux.sh start from,
# when there is none yet (scripts/fresh-root.sh). It waits mostly on the mirror, so .ci/run
# makes it beside the builds instead of in the first package test.
#
#   scripts/make-root.sh   (as root or via sudo)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/machine.sh"
cache=${PELKO_DEB_CACHE:-$(pelko_cache)}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo PELKO_DEB_CACHE="$cache" bash "$here/scripts/make-root.sh"
fi
export PELKO_DEB_CACHE="$cache"
source "$here/scripts/fresh-root.sh"
root_tarball
echo "== the root is in $cache (made in $(($(date +%s) - started)) s)"
