#!/usr/bin/env bash
# Fails when a folder includes a header of a layer above it, or the window and pelko-cli each
# other's (see ARCHITECTURE.md): each folder may include only from the folders named after it
# here.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [core]="core"
    [rules]="core rules"
    [editor]="core rules editor"
    [sysinfo]="core sysinfo"
    [places]="core sysinfo places"
    [examples]="core examples"
    # The top: the window and pelko-cli, each on everything below and neither on the other.
    [ui]="core rules editor sysinfo places ui"
    [cli]="core rules editor sysinfo places cli"
    [app]="core rules editor sysinfo places ui app"
    # Beside the program: the artwork's generator stands alone; the fuzz targets and the
    # benchmarks may use any layer (and the fuzz targets the tests' memory files); the tests
    # anything.
    [resources/artgen]="artgen"
    [fuzz]="core rules editor sysinfo places support fuzz"
    [bench]="core rules editor sysinfo places ui cli bench"
)
status=0
# Every folder with sources is named above, so that a new one is checked from its first file.
while IFS= read -r folder; do
    if [[ -z "${allowed[$folder]+named}" && "$folder" != tests* ]]; then
        echo "$folder/ holds sources but is not in the layer check" >&2
        status=1
    fi
done < <(git ls-files '*.cpp' '*.h' | xargs -n1 dirname | sort -u)
for folder in "${!allowed[@]}"; do
    while IFS= read -r line; do
        included="${line#*#include \"}"
        included="${included%%/*}"
        if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
            echo "$line: $folder/ must not include from $included/" >&2
            status=1
        fi
    done < <(grep -Hn '^#include "[^"]*/' "$folder"/*.h "$folder"/*.cpp)
done
exit $status
