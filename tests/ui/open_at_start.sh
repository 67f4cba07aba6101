#!/usr/bin/env bash
# `pelko FILE` started as a desktop starts it, with Qt's own arguments before the file (which
# Qt takes, so that Pelko does not refuse them as unknown options): the window comes up with FILE
# loaded, which shows from outside as the savegame that Pelko holds
# open for saving. It then ends on SIGTERM.
#
#   [PELKO_PLATFORM=xcb] open_at_start.sh PELKO SAVEGAME   (Qt's platform; offscreen unless set)
set -euo pipefail
pelko=$(realpath "$1")
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
savegame="$work/Spielstände/beispiel.sav"
mkdir "$work/Spielstände"
cp "$2" "$savegame"

cd "$work"
"$pelko" -platform "${PELKO_PLATFORM:-offscreen}" -style fusion -reverse -qwindowgeometry 800x600 \
    Spielstände/beispiel.sav 2>"$work/pelko.err" &
pid=$!
for _ in $(seq 200); do  # up to 20 s, on a busy machine
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "pelko ended before it loaded the savegame:"
        cat "$work/pelko.err"
        exit 1
    fi
    for fd in /proc/"$pid"/fd/*; do
        if [[ "$(readlink "$fd" 2>/dev/null)" == "$savegame" ]]; then
            echo "pelko is up with $savegame loaded"
            kill -TERM "$pid"
            status=0
            wait "$pid" || status=$?
            [[ $status -eq 143 || $status -eq 0 ]] || { echo "pelko ended with $status"; exit 1; }
            exit 0
        fi
    done
    sleep 0.1
done
echo "pelko did not load the savegame within 20 s:"
cat "$work/pelko.err"
exit 1
