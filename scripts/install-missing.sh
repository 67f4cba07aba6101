#!/usr/bin/env bash
# Installs, with apt-get, those of the given Debian packages that are not installed yet
# (default: what building and testing Pelko needs). Does nothing when all are there.
set -euo pipefail

packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
    packages=(cmake ninja-build g++ libgtest-dev libgmock-dev nlohmann-json3-dev
              qt6-base-dev fonts-liberation gettext qt6-l10n-tools qt6-tools-dev
              qt6-translations-l10n libxxhash-dev)
fi

not_installed() {
    local package
    for package in "${packages[@]}"; do
        if [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]
        then
            echo "$package"
        fi
    done
}
[ -n "$(not_installed)" ] || exit 0

# Scripts that run side by side (.ci/run, Qt for Windows beside the tests) install one at a time:
# two apt-get at once would fail on apt's lock.
exec 9>"${TMPDIR:-/tmp}/pelko-install-missing.lock"
flock 9
mapfile -t missing < <(not_installed)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# A fresh desktop runs its automatic updates at boot: wait for their lock instead of failing.
lock=(-o DPkg::Lock::Timeout=600)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
