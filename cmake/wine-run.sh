#!/bin/sh
# CTest's emulator for the Windows build: runs a Windows program under Wine.
#
#   wine-run.sh WINE PREFIX PROGRAM [ARGUMENTS...]
#
# PREFIX (or WINEPREFIX, when set) is made on first use, quiet and offline: no Mono or Gecko
# installer is offered. Unix names and arguments are taken as UTF-8.
set -eu
wine=$1
# The build's own test prefix, unless the caller names another (the zip and installer tests
# make fresh ones): only the build's own keeps its server up (see below).
own_prefix=no
[ -z "${WINEPREFIX:-}" ] && own_prefix=yes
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

# One wineserver for the prefix that stays up between programs. Debian's server ends as soon as
# no program runs (its wrapper passes -p0), and tests start programs side by side: one that
# starts just as the server goes is refused (ERROR_SHUTDOWN_IN_PROGRESS), and CreateProcess in a
# running test fails now and then. With -p it stays until scripts/test-windows.sh ends it
# (`wineserver -k`); when one runs already, this one exits at once. Prefixes that a test makes
# for itself keep Wine's own way: nothing would end their servers.
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=$(command -v wineserver)
mkdir -p "$prefix"
if [ "$own_prefix" = yes ]; then
    "$server" -p 2>/dev/null || true
fi

if [ ! -f "$prefix/.pelko-ready" ]; then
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
