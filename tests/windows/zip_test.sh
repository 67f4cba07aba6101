#!/usr/bin/env bash
# The zip a player downloads, unpacked into an empty folder, must need nothing beside it:
# both programs import only DLLs that every Windows has, pelko.exe is a GUI program (no console
# window behind it), pelko-cli.exe shows the sample savegame, and pelko.exe starts its window
# (offscreen) and keeps running until it is ended. The copy is portable: it keeps its settings
# in pelko.ini beside pelko.exe and writes nothing into the registry (a fresh Wine prefix of
# its own, so that no other test's settings are there).
#
#   zip_test.sh SOURCE_DIR BUILD_DIR EMULATOR...
set -euo pipefail
source_dir=$1
build_dir=$2
shift 2
emulator=("$@")

work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
zip="$work/Pelko-$(cat "$build_dir/version.txt")-win64.zip"
bash "$source_dir/scripts/package-windows.sh" "$build_dir" "$zip" - >/dev/null
mkdir "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
cd "$work/unpacked"

expected="LICENSE.txt
LIESMICH.txt
Lizenzen/Liberation-Sans-OFL-1.1.txt
Lizenzen/Qt-Bibliotheken.txt
Lizenzen/Qt-Debian-copyright.txt
Lizenzen/Qt-GPL-3.0.txt
Lizenzen/Qt-LGPL-3.0.txt
README.txt
pelko-cli.exe
pelko.exe
portable"
contents=$(find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$contents" != "$expected" ]; then
    printf 'zip holds:\n%s\nexpected:\n%s\n' "$contents" "$expected" >&2
    exit 1
fi
# UTF-8 with a byte order mark and CR LF, so that every Notepad shows the umlauts.
for text in LIESMICH.txt README.txt LICENSE.txt portable; do
    [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        { echo "$text has no byte order mark" >&2; exit 1; }
    if grep -qv $'\r$' "$text"; then
        echo "$text has lines without CR LF" >&2
        exit 1
    fi
done
# German and English, each with its version.
version=$(cat "$build_dir/version.txt")
grep -q "Pelko $version für Windows" LIESMICH.txt
grep -q "Spielstände" LIESMICH.txt
grep -q "Pelko $version for Windows" README.txt
grep -q "savegames of Cultures" README.txt
# Every heading underlined to its last character; a path never broken across lines.
for text in LIESMICH.txt README.txt; do
    previous=""
    while IFS= read -r line; do
        line=${line%$'\r'}
        if [[ $line =~ ^[-=]{3,}$ ]] && [ "${#line}" -ne "${#previous}" ]; then
            echo "$text: \"$previous\" underlined with ${#line} characters" >&2
            exit 1
        fi
        previous=$line
    done < <(sed '1s/^\xEF\xBB\xBF//' "$text")
    for path in '%LOCALAPPDATA%\Pelko\Sicherungen' 'C:\Users\Name\AppData\Local\Pelko\Sicherungen' \
        '%LOCALAPPDATA%\Programs\Pelko'; do
        grep -qF "$path" "$text" || { echo "$text: $path not on one line" >&2; exit 1; }
    done
done
grep -q "GNU GENERAL PUBLIC LICENSE" LICENSE.txt
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" Lizenzen/Qt-LGPL-3.0.txt
grep -q "SIL OPEN FONT LICENSE Version 1.1" Lizenzen/Liberation-Sans-OFL-1.1.txt
for library in freetype harfbuzz-ng libpng pcre2 zlib; do
    grep -q "src/3rdparty/$library/qt_attribution.json" Lizenzen/Qt-Bibliotheken.txt
done

# Imports: only DLLs of Windows itself (api-ms-win-* are its API sets, Windows 8 and later),
# nothing of the compiler or of Qt.
system_dlls='^(api-ms-win-[a-z0-9-]+|advapi32|comdlg32|d3d9|d3d11|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|setupapi|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|authz|crypt32|bcrypt|mpr|d2d1|opengl32|shcore)\.dll$'
for program in pelko.exe pelko-cli.exe; do
    imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' |
              tr '[:upper:]' '[:lower:]')
    if printf '%s\n' "$imports" | grep -Ev "$system_dlls" >&2; then
        echo "$program imports the DLLs above, which Windows does not have" >&2
        exit 1
    fi
done
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem\s*//p'; }
[ "$(subsystem pelko.exe)" = "00000002	(Windows GUI)" ] || { echo "pelko.exe: not a GUI program" >&2; exit 1; }
[ "$(subsystem pelko-cli.exe)" = "00000003	(Windows CUI)" ] || { echo "pelko-cli.exe: no console" >&2; exit 1; }

cp "$source_dir/examples/beispiel.sav" .
out=$("${emulator[@]}" "$PWD/pelko-cli.exe" show beispiel.sav)
printf '%s\n' "$out" | grep -Eq "Titel +Grüne Insel" || { printf '%s\n' "$out" >&2; exit 1; }

# The window needs its platform plugin, its styles and image readers inside pelko.exe: a
# missing one ends it at once. Still running after a while means it is up. Opening the sample
# at start remembers its folder for the next run: in pelko.ini beside pelko.exe.
status=0
QT_QPA_PLATFORM=offscreen timeout 15 "${emulator[@]}" "$PWD/pelko.exe" beispiel.sav \
    2>"$work/pelko.err" || status=$?
if [ "$status" -ne 124 ] || grep -i "qt\.\|plugin\|could not\|failed" "$work/pelko.err" >&2; then
    echo "pelko.exe ended with status $status instead of running:" >&2
    cat "$work/pelko.err" >&2
    exit 1
fi
grep -q '^LetzterOrdner=' pelko.ini 2>/dev/null ||
    { echo "the portable copy kept no settings in pelko.ini:" >&2; cat pelko.ini >&2; exit 1; }
if "${emulator[@]}" reg query 'HKCU\Software\pelko' >/dev/null 2>&1; then
    echo "the portable copy wrote its settings into the registry" >&2
    exit 1
fi
