#!/usr/bin/env bash
# `pelko --help` and `pelko --version` print and end with 0 before any window: with a platform
# that does not exist, a program that opened a window could not even start.
#
#   answers_without_window.sh VERSION [EMULATOR...] PELKO
set -euo pipefail
version=$1
shift
export QT_QPA_PLATFORM=keine
out=$("$@" --help)
[[ $out == *"Aufruf: pelko [Qt-Optionen] [DATEI]"* ]] || { echo "--help printed: $out"; exit 1; }
[[ $out == *"--version"* ]] || { echo "--help names no --version: $out"; exit 1; }
out=$("$@" --version)
[[ $out == "pelko $version"* ]] || { echo "--version printed: $out"; exit 1; }
out=$("$@" -style fusion --version)
[[ $out == "pelko $version"* ]] || { echo "--version after a Qt option printed: $out"; exit 1; }
echo "pelko answers --help and --version without a window"
