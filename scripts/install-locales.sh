#!/usr/bin/env bash
# Makes sure the given UTF-8 locales exist (default: the ones the tests run in), generating
# those that are missing with Debian's locales package (/etc/locale.gen, then locale-gen, as
# root or through sudo). Does nothing when all are there.
#
#   scripts/install-locales.sh [LOCALE...]      e.g. de_DE.UTF-8
#
# The tests need them for Wine: a Windows program sees the display language of LC_ALL, but
# without that locale on the machine Wine takes Unix names and arguments as ASCII, and an
# umlaut in a path arrives broken. German is what the tests expect of Pelko, English and
# French are the other systems they try.
set -euo pipefail
cd "$(dirname "$0")/.."

locales=("$@")
[ ${#locales[@]} -gt 0 ] || locales=(de_DE.UTF-8 en_US.UTF-8 fr_FR.UTF-8)

# `locale -a` names de_DE.UTF-8 as de_DE.utf8.
exists() { locale -a 2>/dev/null | grep -qxF "${1%.UTF-8}.utf8"; }

missing=()
for name in "${locales[@]}"; do
    case $name in
        *.UTF-8) ;;
        *) echo "install-locales: only UTF-8 locales, not $name" >&2; exit 64 ;;
    esac
    exists "$name" || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0

scripts/install-missing.sh locales
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Generating locales: ${missing[*]}"
for name in "${missing[@]}"; do
    line="$name UTF-8"
    # Debian's locale.gen lists every locale, commented out; otherwise the line is added.
    if grep -qxE "# *$line" /etc/locale.gen 2>/dev/null; then
        "${sudo[@]}" sed -i -E "s/^# *($line)\$/\\1/" /etc/locale.gen
    elif ! grep -qxF "$line" /etc/locale.gen 2>/dev/null; then
        echo "$line" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
done
"${sudo[@]}" locale-gen >/dev/null
for name in "${missing[@]}"; do
    exists "$name" || { echo "install-locales: $name is still missing" >&2; exit 1; }
done
