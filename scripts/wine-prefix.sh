#!/usr/bin/env bash
# Makes fresh Wine prefixes for the Windows programs and their tests:
#   wine-prefix.sh [SCREEN...]
# each a Russian Windows with a temporary folder that has Cyrillic letters
# and a space, so that every test's files live in such a folder, as on a
# user's machine. Wine's own TrueType fonts (fonts-wine: Tahoma, which the
# dialog font "MS Shell Dlg" stands for) go into its Fonts folder, where Wine
# looks for them. Windows live on a Wine desktop of the screen's size, which
# maximizes and frames them as Windows does (an X display without a window
# manager does neither). Without SCREEN, the common prefix; a suite that
# needs another screen (ORVEN_WINE_SCREEN) has a prefix of its own, all made
# in parallel:
#   default           the common prefix, a full-HD screen
#   laptop-1366x768   the laptop
#   fullhd-125        a full-HD screen at 125 %: 120 dots per inch
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
. "$scripts/wine-env.sh"

if [ ! -f "$LOCPATH/ru_RU.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$LOCPATH"
  localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8"
fi
if ! compgen -G "/usr/share/wine/fonts/*.ttf" >/dev/null; then
  echo "$0: Wine's fonts are missing (apt-get install fonts-wine): dialogs fall back to another font" >&2
fi

wineserver_bin=/usr/lib/wine/wineserver64
[ -x "$wineserver_bin" ] || wineserver_bin=/usr/lib/wine/wineserver

make_prefix() {
  [ "$1" = default ] && unset ORVEN_WINE_SCREEN || export ORVEN_WINE_SCREEN=$1
  . "$scripts/wine-env.sh"
  "$wineserver_bin" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  "$orven_wine" wineboot -i >/dev/null 2>&1
  local temp='C:\Охрана труда\Temp'
  mkdir -p "$WINEPREFIX/drive_c/Охрана труда/Temp"
  for name in TEMP TMP; do
    "$orven_wine" reg add 'HKCU\Environment' /v "$name" /d "$temp" /f >/dev/null
  done
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  local size=1920x1080 dpi=96
  case $1 in
    default) ;;
    laptop-1366x768) size=1366x768 ;;
    fullhd-125) dpi=120 ;;
    *)
      echo "$0: unknown screen $1" >&2
      return 1
      ;;
  esac
  "$orven_wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  "$orven_wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f >/dev/null
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    "$orven_wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  done
  "$wineserver_bin" -w
  echo "$WINEPREFIX"
}

[ $# -gt 0 ] || set -- "${ORVEN_WINE_SCREEN:-default}"
pids=()
for screen in "$@"; do
  make_prefix "$screen" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done
