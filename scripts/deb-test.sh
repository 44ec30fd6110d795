#!/usr/bin/env bash
# The Debian package on this machine, as an administrator and a user meet it:
#   deb-test.sh PACKAGE.deb
# apt installs it without a question; its desktop entries validate; an
# ordinary user starts orven02 (offscreen, then on an X display) and finds
# the database in ~/.local/share/Orven; orvenctl backs it up there; removing
# the package leaves that data. Needs root (apt, a throwaway user).
set -euo pipefail
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ "$(id -u)" -eq 0 ] || { echo "$0: run as root (it installs the package and adds a user)" >&2; exit 1; }

fail() {
  echo "deb-test: $*" >&2
  exit 1
}
step() { echo "deb-test: $*"; }

user=orven-deb-test
home=$(mktemp -d /tmp/orven-deb-home.XXXXXX)
display=:$((90 + RANDOM % 900))
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  pkill -u "$user" 2>/dev/null || true
  userdel "$user" 2>/dev/null || true
  rm -rf "$home"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orven >/dev/null 2>&1 || true
}
trap cleanup EXIT

step "apt installs $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" </dev/null >/dev/null
for command in orven02 basekeep orvenctl; do
  command -v "$command" >/dev/null || fail "no command $command"
done
desktop-file-validate /usr/share/applications/orven02.desktop /usr/share/applications/basekeep.desktop
[ -f /usr/share/icons/hicolor/48x48/apps/orven.png ] && [ -f /usr/share/icons/hicolor/scalable/apps/orven.svg ] ||
  fail "the icon is not in the hicolor theme"

useradd --home-dir "$home" --no-create-home --shell /bin/sh "$user"
chown "$user:" "$home"
as_user() { runuser -u "$user" -- env HOME="$home" XDG_RUNTIME_DIR="$home" "$@"; }
data=$home/.local/share/Orven

# Starts orven02 as the user until its database is there, then ends it as
# the desktop would (SIGTERM ends the event loop's run like a close).
start_orven02() {
  as_user "$@" orven02 >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 60); do
    [ -f "$data/database/orven.db" ] && break
    sleep 0.5
  done
  sleep 2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -f "$data/database/orven.db" ] || fail "orven02 made no database in $data ($*)"
}

step "orven02 as an ordinary user, offscreen"
start_orven02 QT_QPA_PLATFORM=offscreen
[ ! -e /usr/lib/orven/database/orven.db ] || fail "the program folder got a database"

step "orven02 as an ordinary user on an X display"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
rm -f "$data/database/orven.db"
start_orven02 DISPLAY="$display" QT_QPA_PLATFORM=xcb

step "orvenctl backs up into the data folder"
as_user orvenctl backup >/dev/null
ls "$data"/database/backups/*.arh >/dev/null 2>&1 || fail "no backup in $data/database/backups"

step "removing the package leaves the data"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orven >/dev/null
[ ! -e /usr/lib/orven/Orven02 ] || fail "the programs stayed"
[ -f "$data/database/orven.db" ] || fail "removal took the user's data"

step "passed"
