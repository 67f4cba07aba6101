#!/bin/sh
# Puts Pelko into the desktop's menu for this user, from wherever this folder is:
# ~/.local/share/applications/pelko.desktop (started from this folder) and the icons under
# ~/.local/share/icons/hicolor. With --remove, takes both away again. Moving the folder
# later? Run it again from the new place.
#
#   ./install-desktop-entry.sh [--remove]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
entry=$data/applications/pelko.desktop

# Pelko's own choice of language: the first of the system's languages that it speaks (LANGUAGE,
# then the first of LC_ALL, LC_MESSAGES, LANG that is set); German when none names a language
# (C, POSIX, nothing), English when they name only others.
language=de
names_one=no
first_set=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
for name in $(printf '%s' "${LANGUAGE:-}" | tr ':' ' ') $first_set; do
    code=$(printf '%s' "${name%%[_.@-]*}" | tr '[:upper:]' '[:lower:]')
    case $code in
        de | en) language=$code && names_one=spoken && break ;;
        c | posix | "") ;;
        *) names_one=yes ;;
    esac
done
[ "$names_one" = yes ] && language=en
say() {  # say GERMAN ENGLISH
    if [ "$language" = de ]; then echo "$1"; else echo "$2"; fi
}

refresh() {
    # Desktops notice the changes sooner with these; they are not everywhere.
    update-desktop-database "$data/applications" 2>/dev/null || true
    gtk-update-icon-cache -q -t "$data/icons/hicolor" 2>/dev/null || true
}

case ${1:-} in
    --remove)
        rm -f "$entry"
        for icon in "$here"/share/icons/hicolor/*/apps/pelko.png; do
            size=$(basename "$(dirname "$(dirname "$icon")")")
            rm -f "$data/icons/hicolor/$size/apps/pelko.png"
        done
        refresh
        say "Pelko ist nicht mehr im Menü." "Pelko is no longer in the menu."
        exit 0
        ;;
    "") ;;
    *)
        say "Aufruf: $0 [--remove]" "Usage: $0 [--remove]" >&2
        exit 64
        ;;
esac

mkdir -p "$data/applications"
for icon in "$here"/share/icons/hicolor/*/apps/pelko.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    mkdir -p "$data/icons/hicolor/$size/apps"
    cp "$icon" "$data/icons/hicolor/$size/apps/pelko.png"
done
# The entry starts the program in this folder. Its path is quoted as desktop entries quote
# (\\, " ` $ escaped within the quotes, % doubled, then every \ doubled once more).
EXEC=$(printf '%s' "$here/pelko" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g' -e 's/%/%%/g')
TRY=$(printf '%s' "$here/pelko" | sed -e 's/\\/\\\\/g')
export EXEC TRY
awk '/^Exec=pelko / { sub(/^Exec=pelko /, ""); print "Exec=\"" ENVIRON["EXEC"] "\" " $0
                      print "TryExec=" ENVIRON["TRY"]; next }
     { print }' "$here/share/applications/pelko.desktop" >"$entry.part"
mv "$entry.part" "$entry"
refresh
say "Pelko steht jetzt im Menü ($entry)." "Pelko is now in the menu ($entry)."
