#!/usr/bin/env bash
# Runs the cross-built test suites under Wine, as on a Russian Windows:
#   windows-test.sh BUILD_DIR [ctest arguments]
# Fresh Wine prefixes for the run (their temporary folder has Cyrillic
# letters and a space, their Wine desktop the size of a screen), and an Xvfb
# display, large enough for every Wine desktop, for the suites that draw text.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift
screens=(default laptop-1366x768 fullhd-125)
ORVEN_WINE_DESKTOPS=$(cd "$build/tests" && echo *.exe) "$root/scripts/wine-prefix.sh" "${screens[@]}" >/dev/null

# Xvfb picks a free display and writes its number when it is ready.
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null || true
  rm -f "$ready"
  for screen in "${screens[@]}"; do
    ( [ "$screen" = default ] && unset ORVEN_WINE_SCREEN || export ORVEN_WINE_SCREEN=$screen
      . "$root/scripts/wine-env.sh"; /usr/lib/wine/wineserver64 -k 2>/dev/null || true )
  done
}
trap stop EXIT
for _ in $(seq 100); do
  [ -s "$ready" ] && break
  sleep 0.1
done
[ -s "$ready" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
export ORVEN_WINE_DISPLAY=:$(head -n 1 "$ready")

# Each prefix's Wine server and desktop kept up for the whole run, started
# here with no output: a desktop started by a suite would hold that suite's
# output open, and CTest would wait for it until the last suite ended.
for screen in "${screens[@]}"; do
  ( [ "$screen" = default ] && unset ORVEN_WINE_SCREEN || export ORVEN_WINE_SCREEN=$screen
    . "$root/scripts/wine-env.sh"
    /usr/lib/wine/wineserver64 -p
    DISPLAY=$ORVEN_WINE_DISPLAY setsid "$orven_wine" explorer.exe /desktop=Default </dev/null >/dev/null 2>&1 & )
done

cd "$build"
ctest --output-on-failure --timeout 900 "$@"
