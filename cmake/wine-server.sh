#!/bin/sh
# The wineserver of the Windows build's test prefix, up from before CTest's first test under Wine
# to after its last (cmake/wine-tests.cmake):
#
#   wine-server.sh start|stop EMULATOR...     (EMULATOR: wine-run.sh WINE PREFIX)
#
# On its own the server ends as soon as no Windows program of the prefix is running, which
# Debian's wineserver does at once (its wrapper passes -p0), and the next program starts it and
# the prefix's services again. With tests starting programs side by side, one of them sooner or
# later starts just as the server goes: Wine then resets its connection ("wine client error:0:
# recvmsg: Connection reset by peer"), or takes it into the ending session, where every new
# process is refused (ERROR_SHUTDOWN_IN_PROGRESS) and the session's services are ended after two
# seconds. A server that stays up until the last test has no such moment.
set -eu
action=$1
emulator=$2
wine=$3
prefix=$4
# A prefix of the caller's own (WINEPREFIX, which wine-run.sh then uses) is left as it is: its
# server and programs are the caller's.
[ -z "${WINEPREFIX:-}" ] || exit 0
case $prefix in
    /*) ;;
    *) prefix=$PWD/$prefix ;;  # Wine takes absolute paths only
esac
export WINEPREFIX="$prefix"
# Debian puts the server beside wine64, outside PATH; elsewhere it is on PATH.
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=$(command -v wineserver)
log=$prefix-server.log

case $action in
    start)
        # A server still running (left by a run stopped midway, or one of Debian's about to end)
        # goes first: while it runs, no other starts.
        "$server" -k 2>/dev/null || true
        mkdir -p "$prefix"
        # -p without a number: no end of its own (Debian's wrapper passes -p0 before it; the
        # later option counts).
        "$server" -p 2>>"$log"
        # The first program of a session starts the prefix's services, which keep its standard
        # output and error open until the session ends; CTest would wait for a test's output to
        # close as long. This one's go to the log. (On first use wine-run.sh makes the prefix.)
        "$emulator" "$wine" "$prefix" cmd /c exit </dev/null >>"$log" 2>&1
        ;;
    stop)
        # Ends the prefix's programs and then the server, which saves the registry; -k returns
        # once the server has gone.
        "$server" -k 2>/dev/null || true
        ;;
    *)
        echo "usage: wine-server.sh start|stop EMULATOR..." >&2
        exit 64
        ;;
esac
