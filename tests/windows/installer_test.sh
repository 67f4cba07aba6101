#!/usr/bin/env bash
# The installer of scripts/package-windows.sh, in a fresh Wine prefix as on a player's new
# machine: a silent install puts the zip's files, the Start menu entry, the entry among the
# installed programs and "Open with" for .sav into place, for the user alone; the installed
# programs run; installing again updates the installation where it is; a silent uninstall
# takes away all the installer made and leaves the player's backups, settings and the default
# program of .sav alone. The installer speaks German on a German system and English on every
# other (its window on Xvfb, in Wine's locales). A Pelko still running is asked to be closed,
# in the player's language, before the installer replaces it or the uninstaller removes it;
# the uninstaller says which folder it keeps; the desktop shortcut is offered, not made.
#
#   installer_test.sh SOURCE_DIR BUILD_DIR WINDOW_TEXTS EMULATOR...
#
# WINDOW_TEXTS: tests/windows/window_texts.cpp, which reads and presses the installer's windows.
set -euo pipefail
source_dir=$1
build_dir=$2
window_texts=$3
shift 3
emulator=("$@")

# Debian's wine64 alone has its server outside PATH.
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
wineserver() { "$wineserver" "$@"; }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
# No menu entries on the Linux desktop for the Start menu entries made in the test prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
bash "$source_dir/scripts/package-windows.sh" "$build_dir" "$work/pelko.zip" \
    "$work/Pelko-setup.exe" >/dev/null
# A fresh prefix links the player's Desktop and Documents to the home folder: one of the test's
# own, so that a shortcut on the desktop lands there.
export HOME="$work/home"
mkdir "$HOME"
mkdir "$work/zip"
unzip -q "$work/pelko.zip" -d "$work/zip"
version=$(cat "$build_dir/version.txt")

failures=0
fail() {
    echo "FAIL $*" >&2
    failures=$((failures + 1))
}
win() { "${emulator[@]}" "$@" 2>/dev/null | tr -d '\r'; }
unix_path() { win winepath -u "$1"; }
# reg_value KEY NAME: the data of a value (empty name: the key's default), or nothing.
reg_value() {
    local args=(/v "$2")
    [ -z "$2" ] && args=(/ve)
    win reg query "$1" "${args[@]}" | sed -n 's/^ *[^ ].*  *REG_[A-Z_]*  *//p'
}
reg_exists() { "${emulator[@]}" reg query "$1" >/dev/null 2>&1; }
# Waits for Wine's processes in the prefix (an uninstaller goes on from a copy in TEMP).
settle() { wineserver -w; }

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko'
app_key='HKCU\Software\Classes\Applications\pelko.exe'
open_with_key='HKCU\Software\Classes\.sav\OpenWithList\pelko.exe'
# What the player's machine had before: another game owns .sav, Pelko's settings exist.
win reg add 'HKCU\Software\Classes\.sav' /ve /d AndererSpiel.Spielstand /f >/dev/null
win reg add 'HKCU\Software\pelko\pelko' /v LetzterOrdner /d 'C:\Spiele' /f >/dev/null

local_app_data_win=$(win cmd /c 'echo %LOCALAPPDATA%')
local_app_data=$(unix_path "$local_app_data_win")
start_menu=$(unix_path "$(win cmd /c 'echo %APPDATA%')")/Microsoft/Windows/Start\ Menu/Programs
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
documents_win=$(reg_value "$shell_folders" Personal)
desktop=$(unix_path "$(reg_value "$shell_folders" Desktop)")
default_dir="$local_app_data/Programs/Pelko"

# working_folder LINK: the folder a shortcut starts its program in (its texts are UTF-16).
working_folder() { strings -e l "$1" | grep -xF "$documents_win" || true; }

# installed DIR: the files, Start menu entry and registry entries of an installation in DIR.
installed() {
    local dir=$1 windir
    windir=$(win winepath -w "$dir")
    # The zip's mark of a portable copy stays out: installed, the settings are the system's.
    diff -r "$work/zip" "$dir" |
        grep -v -e "^Only in $dir: uninstall.exe$" -e "^Only in $work/zip: portable$" >&2 &&
        fail "the files in $dir differ from the zip's"
    [ ! -e "$dir/portable" ] || fail "the installer put the mark of a portable copy in $dir"
    [ -f "$dir/uninstall.exe" ] || fail "no uninstall.exe"
    [ -f "$start_menu/Pelko.lnk" ] || fail "no Start menu entry"
    # Started from the Start menu, Pelko runs in the player's Documents, not in its own folder.
    [ -n "$(working_folder "$start_menu/Pelko.lnk")" ] ||
        fail "the Start menu entry does not start Pelko in $documents_win"
    local name want
    while IFS='|' read -r name want; do
        [ "$(reg_value "$uninstall_key" "$name")" = "$want" ] ||
            fail "$uninstall_key $name is '$(reg_value "$uninstall_key" "$name")', not '$want'"
    done <<EOF
DisplayName|Pelko
DisplayVersion|$version
Publisher|Pelko
DisplayIcon|$windir\\pelko.exe,0
UninstallString|"$windir\\uninstall.exe"
QuietUninstallString|"$windir\\uninstall.exe" /S
NoModify|0x1
NoRepair|0x1
EOF
    local size
    size=$(reg_value "$uninstall_key" EstimatedSize)
    # KiB, about the installed files' size
    [ $((size)) -ge $(($(du -sk "$dir" | cut -f1) / 2)) ] || fail "EstimatedSize is $size"
    [ "$(reg_value "$app_key\\shell\\open\\command" "")" = "\"$windir\\pelko.exe\" \"%1\"" ] ||
        fail "Open with runs '$(reg_value "$app_key\\shell\\open\\command" "")'"
    win reg query "$app_key\\SupportedTypes" | grep -q '^ *\.sav  *REG_SZ' ||
        fail "pelko.exe does not name .sav among its types"
    reg_exists "$open_with_key" || fail "pelko.exe is not in the Open with list of .sav"
    reg_exists 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelko' &&
        fail "an entry in HKLM"
    [ "$(reg_value 'HKCU\Software\Classes\.sav' "")" = AndererSpiel.Spielstand ] ||
        fail "the default program of .sav was taken over"
}

# removed DIR: nothing of the installation in DIR is left, and nothing of the player's is gone.
removed() {
    local dir=$1
    [ ! -e "$dir" ] || { fail "$dir is still there:"; find "$dir" >&2; }
    [ ! -e "$start_menu/Pelko.lnk" ] || fail "the Start menu entry is still there"
    [ ! -e "$desktop/Pelko.lnk" ] || fail "the desktop shortcut is still there"
    local key
    for key in "$uninstall_key" "$app_key" "$open_with_key"; do
        reg_exists "$key" && fail "$key is still there"
    done
    [ "$(reg_value 'HKCU\Software\Classes\.sav' "")" = AndererSpiel.Spielstand ] ||
        fail "the default program of .sav is gone"
    [ "$(reg_value 'HKCU\Software\pelko\pelko' LetzterOrdner)" = 'C:\Spiele' ] ||
        fail "the settings are gone"
    ls "$local_app_data/Pelko/Sicherungen/"kopie_*.sav >/dev/null || fail "the backup is gone"
}

echo "== silent install into the default folder"
win "$work/Pelko-setup.exe" /S || fail "the silent install ended with $?"
settle
[ -d "$default_dir" ] || fail "nothing in $default_dir"
installed "$default_dir"
[ ! -e "$desktop/Pelko.lnk" ] || fail "a shortcut on the desktop, which is offered, not made"
for text in LIESMICH.txt README.txt; do
    [ "$(head -c 3 "$default_dir/$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "$text has no byte order mark"
done

cp "$source_dir/examples/beispiel.sav" "$work/kopie.sav"
out=$(win "$default_dir/pelko-cli.exe" show "$(win winepath -w "$work/kopie.sav")") || true
printf '%s\n' "$out" | grep -Eq "Titel +Grüne Insel" || fail "pelko-cli.exe show: $out"
# A change makes the first backup in %LOCALAPPDATA%\Pelko\Sicherungen.
win "$default_dir/pelko-cli.exe" set "$(win winepath -w "$work/kopie.sav")" Holz=7 >/dev/null ||
    fail "pelko-cli.exe set"
ls "$local_app_data/Pelko/Sicherungen/"kopie_*.sav >/dev/null || fail "no backup made"

status=0
QT_QPA_PLATFORM=offscreen timeout 15 "${emulator[@]}" "$default_dir/pelko.exe" \
    2>"$work/pelko.err" || status=$?
[ "$status" -eq 124 ] || { fail "pelko.exe ended with $status"; cat "$work/pelko.err" >&2; }
settle

echo "== silent uninstall, as the list of installed programs runs it"
win "$default_dir/uninstall.exe" /S || fail "the silent uninstall ended with $?"
settle
removed "$default_dir"

echo "== installed elsewhere, then again without a folder: updated in place"
win "$work/Pelko-setup.exe" /S '/D=C:\Spiele\Pelko' || fail "installing elsewhere"
settle
other_dir=$(unix_path 'C:\Spiele\Pelko')
echo stale >"$other_dir/pelko-cli.exe"
win "$work/Pelko-setup.exe" /S || fail "installing again"
settle
[ ! -e "$default_dir" ] || fail "installing again went to $default_dir"
installed "$other_dir"
win "$other_dir/uninstall.exe" /S || fail "uninstalling from elsewhere"
settle
removed "$other_dir"
[ -d "$(dirname "$other_dir")" ] || fail "the uninstaller removed the folder around Pelko's"

echo "== the installer's language: German on a German system, English on every other"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
# title_in LOCALE: the title of the installer's window when it starts on a system in LOCALE.
title_in() {
    local title="" _
    # A Wine desktop still up from a program without DISPLAY would show no window.
    wineserver -k || true
    DISPLAY=":$(cat "$work/display")" PELKO_WINE_LOCALE=$1 \
        "${emulator[@]}" "$work/Pelko-setup.exe" >/dev/null 2>&1 &
    for _ in $(seq 300); do  # up to a minute: the first window of a prefix is slow
        title=$(DISPLAY=":$(cat "$work/display")" xwininfo -root -tree |
            sed -n 's/^ *0x[0-9a-f]* "\([^"]*Pelko[^"]*\)": (.*/\1/p' | head -n1)
        [ -n "$title" ] && break
        sleep 0.2
    done
    [ -n "$title" ] || DISPLAY=":$(cat "$work/display")" xwininfo -root -tree | grep '"' >&2
    wineserver -k
    wait $! 2>/dev/null || true
    echo "$title"
}
while IFS='|' read -r locale want; do
    got=$(title_in "$locale")
    [ "$got" = "$want" ] || fail "in $locale the installer says '$got', not '$want'"
done <<'EOF'
de_DE.UTF-8|Installation von Pelko
en_US.UTF-8|Pelko Setup
fr_FR.UTF-8|Pelko Setup
EOF

# From here on every program runs on the X server (a program without it would start a Wine
# desktop that shows no window), in the locale of PELKO_WINE_LOCALE (German unless set).
export DISPLAY=":$(cat "$work/display")"
# window COMMAND TEXT: what window_texts.cpp shows of the installer's windows, or presses.
window() { timeout 90 "${emulator[@]}" "$window_texts" "$@" 2>/dev/null | tr -d '\r'; }
# has SHOWN LINE: the window shown holds a control with the text LINE.
has() { printf '%s\n' "$1" | grep -qxF "  $2"; }
# A Pelko that keeps running (its window offscreen), as a player leaves it open.
start_pelko() {
    QT_QPA_PLATFORM=offscreen "${emulator[@]}" "$default_dir/pelko.exe" >/dev/null 2>&1 &
    for _ in $(seq 100); do pgrep -f '^C:.*\\pelko\.exe' >/dev/null && break; sleep 0.2; done
    sleep 1
}
end_pelko() { win taskkill /f /im pelko.exe >/dev/null; }

echo "== installed while Pelko runs: the installer asks to close it, in German, then installs"
wineserver -k || true
win "$work/Pelko-setup.exe" /S || fail "installing for the update"
settle
start_pelko
# Silently no one can close it: nothing is installed over it.
win "$work/Pelko-setup.exe" /S && fail "a silent installation went on over a running Pelko"
"${emulator[@]}" "$work/Pelko-setup.exe" >/dev/null 2>&1 &
setup=$!
welcome=$(window show "Klicken Sie auf Weiter, um fortzufahren.")
has "$welcome" "Dieser Assistent installiert Pelko $version, den Editor für Spielstände von Cultures, nur für Sie und ohne Administratorrechte." ||
    fail "the welcome page says: $welcome"
# The stock text tells of system files replaced and a restart, neither of which happens.
printf '%s\n' "$welcome" | grep -q "Systemdateien\|Neustart" && fail "the stock welcome text"
window press "Weiter" >/dev/null
components=$(window show "Verknüpfung auf dem Desktop")
box() { printf '%s\n' "$components" | sed -n "s/^  \[\([0-9]*\)\] $1\$/\1/p"; }
[ -n "$(box "Verknüpfung auf dem Desktop")" ] &&
    [ "$(box "Verknüpfung auf dem Desktop")" != "$(box Pelko)" ] ||
    fail "the desktop shortcut is not offered unticked beside the ticked Pelko: $components"
window tick "Verknüpfung auf dem Desktop" >/dev/null
window press "Weiter" >/dev/null
window press "Installieren" >/dev/null
asked=$(window show "Pelko läuft noch.")
has "$asked" "Pelko läuft noch. Bitte schließen Sie Pelko und klicken Sie auf Wiederholen." ||
    fail "no request to close Pelko: $asked"
has "$asked" "&Wiederholen" || fail "no button Wiederholen: $asked"
end_pelko
window press "Wiederholen" >/dev/null
# The finish page's own text: the page before it already names its button "Fertigstellen".
finished=$(window show "Pelko wurde auf Ihrem Computer installiert.") || true
has "$finished" "Pelko wurde auf Ihrem Computer installiert." || fail "not installed: $finished"
window press "Pelko ausführen" >/dev/null  # not started once more
window press "Fertigstellen" >/dev/null
wait "$setup" || fail "the installer ended with $?"
settle
installed "$default_dir"
[ -f "$desktop/Pelko.lnk" ] || fail "no shortcut on the desktop, though ticked"
[ -n "$(working_folder "$desktop/Pelko.lnk")" ] ||
    fail "the desktop shortcut does not start Pelko in $documents_win"

echo "== uninstalled while Pelko runs, in English: it says what it keeps, asks to close Pelko"
wineserver -k || true
export PELKO_WINE_LOCALE=en_US.UTF-8
start_pelko
# The uninstaller goes on from a copy of itself, which ends (Pelko does not: no settle here).
win "$default_dir/uninstall.exe" /S || true
for _ in $(seq 100); do pgrep -f 'Au_\.exe' >/dev/null || break; sleep 0.2; done
[ -f "$default_dir/pelko.exe" ] || fail "a silent uninstall removed a running Pelko"
"${emulator[@]}" "$default_dir/uninstall.exe" >/dev/null 2>&1 &
confirm=$(window show "Uninstalling from:")
has "$confirm" "Pelko will be removed from the following folder. Your backups in $local_app_data_win\\Pelko\\Sicherungen and your settings (HKEY_CURRENT_USER\\Software\\pelko) are kept." ||
    fail "the uninstaller does not name what it keeps: $confirm"
window press "Uninstall" >/dev/null
asked=$(window show "Pelko is still running.")
has "$asked" "Pelko is still running. Please close Pelko and click Retry." ||
    fail "no request to close Pelko: $asked"
end_pelko
window press "Retry" >/dev/null
window press "Close" >/dev/null
settle
removed "$default_dir"
unset PELKO_WINE_LOCALE
kill "$xvfb"

echo "== $failures failed"
[ "$failures" -eq 0 ]
