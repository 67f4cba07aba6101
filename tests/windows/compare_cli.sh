#!/usr/bin/env bash
# pelko-cli built for Linux and pelko-cli.exe built for Windows, run on the same generated
# savegames with the same commands, must end with the same status, print the same (the path
# of the savegame and Windows' line ends aside) and leave the same bytes in the file.
#
#   compare_cli.sh LINUX_BUILD_DIR WINDOWS_CLI EMULATOR...
set -euo pipefail
linux_cli=$1/cli/pelko-cli
savegen=$1/examples/pelko-savegen
windows_cli=$2
shift 2
emulator=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# set and fill make backups, restore puts them back: each side into its own folder.
linux_backups="$work/linux-backups"
windows_backups="Z:${work//\//\\}\\windows-backups"

# name|pelko-savegen options
games=(
    "Grüne Insel|"
    "Große Karte|--size 3000000 --seed 7 --capacity 65535"
    "Kleines Lager|--size 2000 --seed 3 --capacity 20"
    "Ohne Lager|--no-storehouse"
)
# expected status|command|options and assignments (FILE goes behind the command)
commands=(
    "0|show|--json"
    "0|show|"
    "0|set|--as-typed|--json|Stein=400|Kapazität=65535|Öl=7|MOEBELSTUECK=1e3|Lederrüstung=-4|Holz=12.5"
    "0|set|--json|Stein=400|Kapazität=65535|Holz= 12 "
    "65|set|--json|Kapazitaet=50|Bier=&H7F"
    "0|set|--as-typed|--yes|--json|Bier=&H7F|Kapazität=20"
    "64|set|--yes|Stein=5"
    "0|fill|--json"
    "64|set|--json|Gummibaum=5"
    "64|show|--jsn"
    "0|show|--help"
    "0|restore|"
    "0|restore|--json"
)

# The output with the path replaced by FILE (as printed, and as JSON writes it), without
# carriage returns, and with the time of a backup (taken apart on each side) left out.
normalise() {
    local text path=$2
    text=$(tr -d '\r' <"$1" |
        sed -E 's/Sicherung vom [0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9:]{8}/Sicherung vom DATUM/')
    local escaped=${path//\\/\\\\}
    text=${text//"$escaped"/FILE}
    printf '%s\n' "${text//"$path"/FILE}"
}

failures=0
checked=0
for game in "${games[@]}"; do
    name=${game%%|*}
    read -ra options <<<"${game#*|}"
    mkdir -p "$work/original" "$work/linux/Spielstände" "$work/windows/Spielstände"
    original="$work/original/$name.sav"
    "$savegen" "${options[@]}" "$original"
    for row in "${commands[@]}"; do
        IFS='|' read -ra fields <<<"$row"
        expected=${fields[0]}
        # No storehouse: the savegame is refused before any value is looked at; --help answers
        # without reading it.
        [[ $name == "Ohne Lager" && ($expected == 0 || $expected == 65) && ${fields[2]:-} != --help ]] &&
            expected=2
        command=${fields[1]}
        # Its goods lie above its capacity of 20: filling would lower them in the savegame,
        # which nobody here can agree to.
        [[ $name == "Kleines Lager" && $command == fill ]] && expected=65
        rest=("${fields[@]:2}")
        label="$name: $command ${rest[*]}"

        linux_file="$work/linux/Spielstände/$name.sav"
        windows_file="$work/windows/Spielstände/$name.sav"
        windows_path="Z:${windows_file//\//\\}"
        cp "$original" "$linux_file"
        cp "$original" "$windows_file"

        linux_status=0
        PELKO_BACKUP_DIR="$linux_backups" "$linux_cli" "$command" "$linux_file" "${rest[@]}" \
            >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
        windows_status=0
        PELKO_BACKUP_DIR="$windows_backups" "${emulator[@]}" "$windows_cli" "$command" \
            "$windows_path" "${rest[@]}" >"$work/windows.out" 2>"$work/windows.err" ||
            windows_status=$?

        problems=()
        [[ $linux_status == "$expected" ]] ||
            problems+=("Linux ended with $linux_status, expected $expected")
        [[ $windows_status == "$linux_status" ]] ||
            problems+=("Windows ended with $windows_status, Linux with $linux_status")
        [[ "$(normalise "$work/windows.out" "$windows_path")" == \
            "$(normalise "$work/linux.out" "$linux_file")" ]] ||
            problems+=("output differs")
        [[ "$(normalise "$work/windows.err" "$windows_path")" == \
            "$(normalise "$work/linux.err" "$linux_file")" ]] ||
            problems+=("error output differs")
        cmp -s "$linux_file" "$windows_file" || problems+=("the files differ")
        # restore puts back the newest backup: the savegame as the rows before found it.
        if [[ $command != show && $command != restore && $expected == 0 ]] &&
            cmp -s "$linux_file" "$original"; then
            problems+=("the command changed nothing")
        fi

        checked=$((checked + 1))
        if [[ ${#problems[@]} -gt 0 ]]; then
            failures=$((failures + 1))
            echo "FAIL $label: $(IFS=';'; echo "${problems[*]}")"
            diff <(normalise "$work/linux.out" "$linux_file") \
                <(normalise "$work/windows.out" "$windows_path") | head -20 || true
            diff <(normalise "$work/linux.err" "$linux_file") \
                <(normalise "$work/windows.err" "$windows_path") | head -5 || true
        else
            echo "ok   $label"
        fi
    done
done
echo "$checked runs compared, $failures differ"
[[ $failures -eq 0 && $checked -gt 0 ]]
