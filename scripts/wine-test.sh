#!/usr/bin/env bash
# CTest's emulator for the cross-built test programs: runs one under Wine in
# the prefix of scripts/wine-prefix.sh. Wine hands a Windows program no QT_*
# variable, so they travel as WINEQT_*. A QtTest program without a console
# logs to the debugger, so its log goes to a file, printed afterwards.
set -uo pipefail
. "$(dirname "$0")/wine-env.sh"
for name in $(compgen -e | grep '^QT_' || true); do
  export "WINE$name=${!name}"
done
# A platform that draws text needs a display: Xvfb, started by make.
[ -n "${ORVEN_WINE_DISPLAY:-}" ] && export DISPLAY=$ORVEN_WINE_DISPLAY

program=$1
shift
log=$(mktemp "${TMPDIR:-/tmp}/orven-wine-test.XXXXXX")
trap 'rm -f "$log"' EXIT
"$orven_wine" "$program" "$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
exit $status
