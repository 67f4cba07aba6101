#!/usr/bin/env bash
# `pelko --help` and `pelko --version` print and end with 0 before any window: with a platform
# that does not exist, a program that opened a window could not even start.
#
#   answers_without_window.sh VERSION LANGUAGE [EMULATOR...] PELKO
#
# LANGUAGE, de or en, is the one the system asks for: the caller sets it.
set -euo pipefail
version=$1
language=$2
shift 2
case $language in
    de) usage="Aufruf: pelko [Qt-Optionen] [DATEI]" licence="Lizenz: GPL-3.0-or-later" ;;
    en) usage="Usage: pelko [Qt options] [FILE]" licence="Licence: GPL-3.0-or-later" ;;
esac
export QT_QPA_PLATFORM=keine
out=$("$@" --help)
[[ $out == *"$usage"* ]] || { echo "--help printed: $out"; exit 1; }
[[ $out == *"--version"* ]] || { echo "--help names no --version: $out"; exit 1; }
out=$("$@" --version)
[[ $out == "pelko $version"* && $out == *"$licence"* ]] || { echo "--version printed: $out"; exit 1; }
out=$("$@" -style fusion --version)
[[ $out == "pelko $version"* ]] || { echo "--version after a Qt option printed: $out"; exit 1; }
echo "pelko answers --help and --version without a window ($language)"
