#!/bin/sh
# CTest's emulator for the Windows build: runs a Windows program under Wine.
#
#   wine-run.sh WINE PREFIX PROGRAM [ARGUMENTS...]
#
# PREFIX (or WINEPREFIX, when set) is made on first use, quiet and offline: no Mono or Gecko
# installer is offered. Unix names and arguments are taken as UTF-8.
set -eu
wine=$1
prefix=${WINEPREFIX:-$2}
shift 2
case $prefix in
    /*) ;;
    *) prefix=$PWD/$prefix ;;  # Wine takes absolute paths only
esac
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Windows' display language follows LC_ALL: German, which the tests expect of Pelko, unless
# PELKO_WINE_LOCALE names another (a UTF-8 one) for a test that needs a Windows in another
# language. Without that locale on the machine, Wine would read Unix names and arguments as
# ASCII and break every umlaut: scripts/install-locales.sh makes it.
export LC_ALL="${PELKO_WINE_LOCALE:-de_DE.UTF-8}"
if ! locale -a 2>/dev/null | grep -qxF "${LC_ALL%.UTF-8}.utf8"; then
    echo "wine-run.sh: the locale $LC_ALL is missing (scripts/install-locales.sh makes it)" >&2
    exit 1
fi
# Wine hands QT_* variables to Windows programs only when they are named WINEQT_*: without
# this, QT_QPA_PLATFORM=offscreen would not reach them.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done

# Under CTest the prefix's wineserver is already up, and stays so (cmake/wine-server.sh).
if [ ! -f "$prefix/.pelko-ready" ]; then
    mkdir -p "$prefix"
    # Tests start in parallel: the first one makes the prefix, the others wait for it.
    (
        flock 9
        if [ ! -f "$prefix/.pelko-ready" ]; then
            # The first program of a session has Wine run wineboot --init, which makes the
            # prefix and starts its services (a wineboot -i of our own would start a second set).
            # They inherit this program's open files and run on: not the lock's, which they
            # would hold until the session ends, nor a test's output, which CTest waits for.
            "$wine" cmd /c exit 9>&- </dev/null >"$prefix.log" 2>&1 || {
                cat "$prefix.log" >&2
                exit 1
            }
            touch "$prefix/.pelko-ready"
        fi
    ) 9>"$prefix.lock"
fi
exec "$wine" "$@"
