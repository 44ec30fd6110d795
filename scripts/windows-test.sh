#!/usr/bin/env bash
# Runs the cross-built test suites under Wine, as on a Russian Windows:
#   windows-test.sh BUILD_DIR [ctest arguments]
# A fresh Wine prefix for the run (its temporary folder has Cyrillic letters
# and a space), and an Xvfb display for the suites that draw text.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift
"$root/scripts/wine-prefix.sh" >/dev/null

display=:$((90 + RANDOM % 900))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; . "$root/scripts/wine-env.sh"; /usr/lib/wine/wineserver64 -k 2>/dev/null || true' EXIT
export ORVEN_WINE_DISPLAY=$display

cd "$build"
ctest --output-on-failure --timeout 900 "$@"
