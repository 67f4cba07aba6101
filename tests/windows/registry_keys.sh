#!/usr/bin/env bash
# Writes the values that registry_test reads into the test prefix, with Wine's own reg tool.
#   registry_keys.sh EMULATOR...
set -euo pipefail
emulator=("$@")
reg() {
    "${emulator[@]}" reg "$@" >/dev/null
}

key='HKLM\SOFTWARE\Pelko Test'
reg delete "$key" /f 2>/dev/null || true
reg add "$key" /v Text /t REG_SZ /d 'C:\Programme\Pelko Test\info.exe' /f
reg add "$key" /v Number /t REG_DWORD /d 0x12345678 /f
reg add "$key" /v One /t REG_DWORD /d 1 /f
reg add "$key" /v Fits /t REG_SZ /d "$(printf '%01023d' 0)" /f
reg add "$key" /v TooLong /t REG_SZ /d "$(printf '%01024d' 0)" /f
reg add "$key" /v Bytes /t REG_BINARY /d 0102ff /f
reg add "$key" /v NoBytes /t REG_BINARY /f
