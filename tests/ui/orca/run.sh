#!/usr/bin/env bash
# The blind player's way heard through Orca itself (orca_player.py): Debian's Orca with
# speech-dispatcher and espeak-ng, on an X display (Xvfb) and a D-Bus session of the test's own,
# with a home of its own whose sound goes to ALSA's null device (without a sound device
# speech-dispatcher would hang Orca).
#
#   run.sh PELKO SAMPLE_SAVEGAME de|en
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for need in xvfb-run xauth dbus-run-session xdotool openbox orca speech-dispatcher \
    /usr/lib/speech-dispatcher-modules/sd_espeak-ng; do
    if ! command -v "$need" >/dev/null; then
        echo "missing $need: scripts/test.sh installs what this test needs" >&2
        exit 1
    fi
done
pelko=$(realpath "$1")
sample=$2
language=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/spiele" "$work/config" "$work/data" "$work/run" "$work/sicherungen"
chmod 700 "$work/run"
cp "$sample" "$work/spiele/beispiel.sav"
cp "$sample" "$work/spiele/zweites.sav"
# A Wine prefix with its drive c:, so that the drive list has a second drive to arrow to.
mkdir -p "$work/.wine/drive_c/Spiele" "$work/.wine/dosdevices"
ln -s ../drive_c "$work/.wine/dosdevices/c:"
# A home of its own: no folder remembered, no games' folders, no settings of Orca's.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work/run PELKO_BACKUP_DIR=$work/sicherungen
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'AudioOutputMethod "alsa"\nAudioALSADevice "default"\nDefaultModule espeak-ng\n' \
    >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
status=0
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- /usr/bin/python3 "$here/orca_player.py" "$pelko" "$work/spiele" \
    "$language" "$work/orca.log" || status=$?
if [ "$status" -ne 0 ] && [ -n "${PELKO_KEEP_ORCA_LOG:-}" ]; then
    cp "$work/orca.log" "$PELKO_KEEP_ORCA_LOG"
fi
exit "$status"
