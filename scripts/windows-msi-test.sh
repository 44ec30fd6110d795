#!/usr/bin/env bash
# The Windows installer under Wine, as a user's machine sees it:
#   windows-msi-test.sh BUILD_DIR OUT_DIR
# An older build installs silently (files, Start-menu shortcuts, an entry in
# "Programs and Features"); Orven02 then keeps its database in %APPDATA%\Orven;
# the newer MSI upgrades it in place (one entry, the data kept); removing it
# takes the program folder and the shortcuts and leaves the data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

export ORVEN_WINEPREFIX=$root/build-windows/wine-msi
"$root/scripts/wine-prefix.sh" >/dev/null
. "$root/scripts/wine-env.sh"
unset WINEPATH
wineserver_bin=/usr/lib/wine/wineserver64
display=:$((90 + RANDOM % 900))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display

fail() {
  echo "windows-msi-test: $*" >&2
  exit 1
}
step() { echo "windows-msi-test: $*"; }

older=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; "$wineserver_bin" -k 2>/dev/null || true; rm -rf "$older"' EXIT
cp -r "$out/Orven" "$older/Orven"
old_msi=$("$root/scripts/windows-msi.sh" "$build" "$older" 2.0.4 | tail -n 1)
new_msi=$("$root/scripts/windows-msi.sh" "$build" "$out" | tail -n 1)

user_home="$WINEPREFIX/drive_c/users/$(whoami)"
installed="$user_home/AppData/Local/Programs/Orven"
menu="$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orven"
data="$user_home/AppData/Roaming/Orven"

msiexec() { "$orven_wine" msiexec "$@"; }
windows_path() { echo "Z:${1//\//\\}"; }
entries() { "$orven_wine" uninstaller --list | tr -d '\r' | grep -c '|||Orven$' || true; }

step "silent install of $version's predecessor 2.0.4"
msiexec /i "$(windows_path "$old_msi")" /qn
for file in Orven02.exe BaseKeep.exe Typeset.exe orvenctl.exe orven-installed.txt database/db.tml \
  platforms/qwindows.dll translations/qtbase_ru.qm; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$menu/Orven.lnk" ] && [ -f "$menu/Orven BaseKeep.lnk" ] || fail "no Start-menu shortcuts: $(ls "$menu" 2>&1)"
[ "$(entries)" = 1 ] || fail "no entry in Programs and Features"

step "Orven02 of the installed folder makes its database in the data folder, orvenctl backs it up there"
cd "$installed"
"$orven_wine" Orven02.exe >/dev/null 2>&1 &
orven02=$!
cd - >/dev/null
for _ in $(seq 120); do
  [ -f "$data/database/orven.db" ] && break
  sleep 0.5
done
sleep 2
# Closed as the user would; the installer must not meet it running.
"$orven_wine" taskkill /IM Orven02.exe >/dev/null 2>&1 || true
for _ in $(seq 60); do
  kill -0 "$orven02" 2>/dev/null || break
  sleep 0.5
done
! kill -0 "$orven02" 2>/dev/null || fail "Orven02 did not close"
[ -f "$data/database/orven.db" ] || fail "Orven02 made no database in $data"
[ -f "$data/orven.ini" ] || fail "Orven02 wrote no orven.ini in $data"
"$orven_wine" "$(windows_path "$installed")\\orvenctl.exe" backup >/dev/null ||
  fail "orvenctl backup failed in the installed folder"
ls "$data/database/backups/"*.arh >/dev/null 2>&1 || fail "no backup in $data/database/backups"
[ ! -e "$installed/database/orven.db" ] || fail "the installed folder got a database"
sqlite3 "$data/database/orven.db" "INSERT INTO tblOrganizations (orgCurent, orgShortName) VALUES (1, 'ООО Север')"

step "upgrade to $version in place"
msiexec /i "$(windows_path "$new_msi")" /qn
[ "$(entries)" = 1 ] || fail "the upgrade left $(entries) entries"
[ -f "$installed/Orven02.exe" ] || fail "the upgrade removed the programs"
[ "$(sqlite3 "$data/database/orven.db" 'SELECT orgShortName FROM tblOrganizations')" = 'ООО Север' ] ||
  fail "the upgrade lost the user's data"

step "uninstall"
msiexec /x "$(windows_path "$new_msi")" /qn
[ ! -e "$installed/Orven02.exe" ] || fail "the programs stayed after removal"
[ ! -e "$menu/Orven.lnk" ] || fail "the shortcuts stayed after removal"
[ "$(entries)" = 0 ] || fail "the entry stayed in Programs and Features"
[ -f "$data/database/orven.db" ] || fail "removal took the user's data"

step "passed"
