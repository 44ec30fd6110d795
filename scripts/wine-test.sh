#!/usr/bin/env bash
# CTest's emulator for the cross-built test programs: runs one under Wine in
# the prefix of scripts/wine-prefix.sh. Wine hands a Windows program no QT_*
# variable, so they travel as WINEQT_*. A QtTest program without a console
# logs to the debugger, so its log goes to a file, printed afterwards. The
# host's own checkers (python3 with the tests' readers and writers, poppler)
# are reached through scripts/host-bridge.py, started for this run.
set -uo pipefail
. "$(dirname "$0")/wine-env.sh"
for name in $(compgen -e | grep '^QT_' || true); do
  export "WINE$name=${!name}"
done
# A platform that draws text needs a display: the Xvfb of windows-test.sh.
[ -n "${ORVEN_WINE_DISPLAY:-}" ] && export DISPLAY=$ORVEN_WINE_DISPLAY
[ -d "$WINEPREFIX" ] || { echo "$0: no Wine prefix $WINEPREFIX: run scripts/wine-prefix.sh ${ORVEN_WINE_SCREEN:-}" >&2; exit 1; }

program=$1
shift
log=$(mktemp "${TMPDIR:-/tmp}/orven-wine-test.XXXXXX")
coproc bridge { exec /usr/bin/python3 "$orven_root/scripts/host-bridge.py"; }
bridge_pid=$bridge_PID
trap 'kill "$bridge_pid" 2>/dev/null; rm -f "$log"' EXIT
read -r port token <&"${bridge[0]}"
export ORVEN_HOST_BRIDGE=127.0.0.1:$port ORVEN_HOST_BRIDGE_TOKEN=$token
"$orven_wine" "$program" "$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
exit $status
