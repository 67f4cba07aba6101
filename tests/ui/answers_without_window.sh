#!/usr/bin/env bash
# `pelko --help` and `pelko --version` print and end with 0 before any window: with a platform
# that does not exist, a program that opened a window could not even start. An option that
# neither Qt nor Pelko knows prints the usage on the error output and ends with 64, also when Qt's
# own options stand beside it.
#
#   answers_without_window.sh VERSION LANGUAGE [EMULATOR...] PELKO
#
# LANGUAGE, de or en, is the one the system asks for: the caller sets it.
set -euo pipefail
version=$1
language=$2
shift 2
case $language in
    de) usage="Aufruf: pelko [Qt-Optionen] [DATEI]" licence="Lizenz: GPL-3.0-or-later"
        unknown='pelko: unbekannte Option "--bogus"' ;;
    en) usage="Usage: pelko [Qt options] [FILE]" licence="Licence: GPL-3.0-or-later"
        unknown='pelko: unknown option "--bogus"' ;;
esac
export QT_QPA_PLATFORM=keine
out=$("$@" --help)
[[ $out == *"$usage"* ]] || { echo "--help printed: $out"; exit 1; }
[[ $out == *"--version"* ]] || { echo "--help names no --version: $out"; exit 1; }
out=$("$@" --version)
[[ $out == "pelko $version"* && $out == *"$licence"* ]] || { echo "--version printed: $out"; exit 1; }
out=$("$@" -style fusion --version)
[[ $out == "pelko $version"* ]] || { echo "--version after a Qt option printed: $out"; exit 1; }
# Qt needs a platform to take its options out; a window, had one opened, would hold the program
# until the timeout.
for call in "--bogus" "-reverse --bogus -style fusion" "-qwindowgeometry 640x480 --bogus x.sav"; do
    status=0
    # shellcheck disable=SC2086
    err=$(QT_QPA_PLATFORM=offscreen timeout 30 "$@" $call 2>&1 >/dev/null) || status=$?
    [[ $status == 64 ]] || { echo "pelko $call ended with $status: $err"; exit 1; }
    [[ $err == *"$unknown"* && $err == *"$usage"* ]] || { echo "pelko $call printed: $err"; exit 1; }
done
echo "pelko answers --help and --version without a window, and --bogus with 64 ($language)"
