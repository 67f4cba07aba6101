#!/usr/bin/env bash
# `.ci/run` as CI runs it on a machine that has nothing cached: in a fresh Debian 12 root
# (scripts/fresh-root.sh) with nothing but git, on a clone of COMMIT, as root, with CI=true and
# an empty ~/.cache, so that everything the run needs comes from the project's own scripts.
# Prints how long it took; fails when it failed (its output is in the log it names).
#
#   scripts/ci-fresh-root.sh [COMMIT]   (default HEAD; as root or via sudo)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$here" rev-parse "${1:-HEAD}")
source "$here/scripts/machine.sh"
cache=${PELKO_DEB_CACHE:-$(pelko_cache)}
if [ "$(id -u)" -ne 0 ]; then
    exec sudo PELKO_DEB_CACHE="$cache" bash "$here/scripts/ci-fresh-root.sh" "$commit"
fi
export PELKO_DEB_CACHE="$cache"
source "$here/scripts/fresh-root.sh"
trap end_root_processes EXIT
fresh_root
log=$work/../ci-$(git -C "$here" rev-parse --short "$commit").log

in_root apt-get update -qq
in_root apt-get install -y -q --no-install-recommends git ca-certificates >/dev/null
git clone -q --no-local "$here" "$root/root/pelko"
git -C "$root/root/pelko" checkout -q "$commit"

echo "== .ci/run of $commit, nothing cached (output in $log)"
run_started=$(date +%s)
if in_root env CI=true HOME=/root sh -c 'cd /root/pelko && bash .ci/run' >"$log" 2>&1; then
    echo "ok   .ci/run: $(($(date +%s) - run_started)) s"
else
    echo "FAIL .ci/run: $(($(date +%s) - run_started)) s"
    tail -40 "$log" | sed 's/^/     /'
    failures=1
fi
finish
