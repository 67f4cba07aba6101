#!/bin/sh
# Makes a fresh Wine prefix in DIR/prefix and keeps three states of its registry, each in a
# folder that looks like a prefix to our reader (its system.reg, and dosdevices linked to the
# real prefix's drives):
#   DIR/fresh          as wineboot made it
#   DIR/with_path      after adding the program's "PATH" value and test values of every kind
#   DIR/with_location  with the "PATH" value deleted and the folder value "MSINFO" added
# Every value is written by Wine's own reg tool; wineserver -w waits until the registry is saved.
set -eu
dir=$1
command -v wine >/dev/null || { echo "wine is not installed (scripts/test.sh installs it)" >&2; exit 1; }

rm -rf "$dir"
mkdir -p "$dir"
export WINEPREFIX="$dir/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
wineboot -i
wineserver -w

keep() {
    mkdir "$dir/$1"
    cp "$WINEPREFIX/system.reg" "$dir/$1/system.reg"
    ln -s ../prefix/dosdevices "$dir/$1/dosdevices"
}
add() {
    wine reg add "$@" /f >/dev/null
}

keep fresh

add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH /t REG_SZ /d 'C:\windows\system32\msinfo32.exe'
test='HKLM\SOFTWARE\Pelko Test'
add "$test" /v Text /t REG_SZ /d 'C:\Program Files\Pelko "Test" ü€'
add "$test" /v Fits /t REG_SZ /d "$(printf '%01023d' 0)"
add "$test" /v TooLong /t REG_SZ /d "$(printf '%01024d' 0)"
add "$test" /v Number /t REG_DWORD /d 0x12345678
add "$test" /v One /t REG_DWORD /d 1
add "$test" /v Expandable /t REG_EXPAND_SZ /d '%SystemRoot%\x'
add "$test" /v Bytes /t REG_BINARY /d 0102ff
add "$test" /v NoBytes /t REG_BINARY
wineserver -w
keep with_path

wine reg delete 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH /f >/dev/null
add 'HKLM\SOFTWARE\Microsoft\Shared Tools Location' /v MSINFO /t REG_SZ /d 'C:\windows\system32'
wineserver -w
keep with_location
