#!/usr/bin/env bash
# The blind player's way (blind_player.py) on an X display of its own (Xvfb) in a D-Bus session
# of its own, whose accessibility bus at-spi-bus-launcher starts when the first client asks.
#
#   run.sh PELKO SAMPLE_SAVEGAME
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for need in xvfb-run xauth dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$need" >/dev/null; then
        echo "missing $need: scripts/test.sh installs what this test needs" >&2
        exit 1
    fi
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "missing python3-pyatspi: scripts/test.sh installs it" >&2; exit 1; }
pelko=$(realpath "$1")
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/spiele" "$work/config" "$work/sicherungen"
cp "$sample" "$work/spiele/beispiel.sav"
cp "$sample" "$work/spiele/zweites.sav"
# A home of its own: no folder remembered, no games' folders, backups beside the savegames.
export HOME=$work XDG_CONFIG_HOME=$work/config PELKO_BACKUP_DIR=$work/sicherungen
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- /usr/bin/python3 "$here/blind_player.py" "$pelko" "$work/spiele"
