#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows programs and their tests: a
# Russian locale and a temporary folder with Cyrillic letters and a space,
# so that every test's files live in such a folder, as on a user's machine.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"

if [ ! -f "$LOCPATH/ru_RU.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$LOCPATH"
  localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8"
fi

wineserver_bin=/usr/lib/wine/wineserver64
[ -x "$wineserver_bin" ] || wineserver_bin=/usr/lib/wine/wineserver
WINEPREFIX=$WINEPREFIX "$wineserver_bin" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
"$orven_wine" wineboot -i >/dev/null 2>&1
temp='C:\Охрана труда\Temp'
mkdir -p "$WINEPREFIX/drive_c/Охрана труда/Temp"
for name in TEMP TMP; do
  "$orven_wine" reg add 'HKCU\Environment' /v "$name" /d "$temp" /f >/dev/null
done
"$wineserver_bin" -w
echo "$WINEPREFIX"
