#!/usr/bin/env bash
# Runs COMMAND at the lower priority NICE, to be started with setsid: in a session of its own, so
# that `kill -- -PID` ends its compilers with it. Where the kernel shares the cores out by session
# first (autogroup), a new session's work would weigh as much as its caller's whatever its nice
# value: the session gets NICE too.
#
#   setsid scripts/lowly.sh NICE COMMAND...
set -euo pipefail
nice=$1
shift
if [ -w /proc/self/autogroup ]; then
    echo "$nice" >/proc/self/autogroup 2>/dev/null || true
fi
exec nice -n "$nice" "$@"
