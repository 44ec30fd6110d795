#!/usr/bin/env bash
# Makes fresh Wine prefixes for the Windows programs and their tests:
#   wine-prefix.sh [SCREEN...]
# each a Russian Windows with a temporary folder that has Cyrillic letters
# and a space, so that every test's files live in such a folder, as on a
# user's machine. Wine's own TrueType fonts (fonts-wine: Tahoma, which the
# dialog font "MS Shell Dlg" stands for) go into its Fonts folder, where Wine
# looks for them. Windows live on a Wine desktop of the screen's size, which
# maximizes and frames them as Windows does (an X display without a window
# manager does neither); each program named in ORVEN_WINE_DESKTOPS (file
# names, "tst_x.exe ...") has a Wine desktop of its own, so that suites run
# side by side do not take the keyboard from each other's windows, and a
# window shown without activation stays so, as on Windows. Without SCREEN,
# the common prefix; a suite that needs another screen (ORVEN_WINE_SCREEN)
# has a prefix of its own, all made in parallel:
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
  mkdir -p "$WINEPREFIX/drive_c/Охрана труда/Temp"
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  local size=1920x1080 dpi=00000060
  case $1 in
    default) ;;
    laptop-1366x768) size=1366x768 ;;
    fullhd-125) dpi=00000078 ;;
    *)
      echo "$0: unknown screen $1" >&2
      return 1
      ;;
  esac
  # One import for all the settings (UTF-16, for the Cyrillic folder name).
  local settings=$WINEPREFIX/drive_c/orven-settings.reg program
  {
    cat <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Environment]
"TEMP"="C:\\\\Охрана труда\\\\Temp"
"TMP"="C:\\\\Охрана труда\\\\Temp"

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="$size"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:$dpi

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]
"LogPixels"=dword:$dpi
REG
    for program in ${ORVEN_WINE_DESKTOPS:-}; do
      printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\Explorer]\n"Desktop"="%s"\n' "$program" "${program%.exe}"
      printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"%s"="%s"\n' "${program%.exe}" "$size"
    done
  } | iconv -f UTF-8 -t UTF-16 >"$settings"
  "$orven_wine" regedit /S 'C:\orven-settings.reg' >/dev/null 2>&1
  rm -f "$settings"
  "$orven_wine" reg query 'HKCU\Software\Wine\Explorer\Desktops' /v Default 2>/dev/null | grep -q "$size" || {
    echo "$0: the settings of $WINEPREFIX did not take" >&2
    return 1
  }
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
