#!/usr/bin/env bash
# The Windows zip as a user meets it: unpacked under Wine (Russian locale) into
# "C:\Охрана труда\Orven 2", with none of the kit's DLLs on the path:
#   windows-smoke.sh ZIP [SCREENSHOT.png]
# Orven02 starts twice (the database made once, kept the second time), BaseKeep
# and Typeset open their windows, and orvenctl imports a Windows-1251 CSV
# staff list, exports the control table to the four formats (read back by
# the independent reader on the host), backs up and restores, all in that
# folder. With SCREENSHOT, Orven02's window at 1366×768 is saved there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
screenshot=${2:-}

export ORVEN_WINEPREFIX=$root/build-windows/wine-smoke
"$root/scripts/wine-prefix.sh" >/dev/null
. "$root/scripts/wine-env.sh"
# The program folder must bring every DLL itself.
unset WINEPATH
wineserver_bin=/usr/lib/wine/wineserver64
# Each window straight on the X display, so its title can be read there;
# the picture at the end asks for a Wine desktop itself.
"$orven_wine" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1

display=:$((90 + RANDOM % 900))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
trap 'kill $xvfb 2>/dev/null || true; "$wineserver_bin" -k 2>/dev/null || true' EXIT

parent="$WINEPREFIX/drive_c/Охрана труда"
folder="$parent/Orven 2"
windows_folder='C:\Охрана труда\Orven 2'
unpacked=$(mktemp -d)
unzip -q "$zip" -d "$unpacked"
mkdir -p "$parent"
mv "$unpacked/Orven" "$folder"
rmdir "$unpacked"
database="$folder/database/orven.db"

fail() {
  echo "windows-smoke: $*" >&2
  exit 1
}
step() { echo "windows-smoke: $*"; }

# Top-level windows of the display whose title starts with $1.
windows_titled() {
  xwininfo -root -children | grep -cF "\"$1" || true
}

# Runs a window program from the folder until a window titled $2 is up,
# then closes it as the user would (WM_CLOSE) and waits for it to end.
run_window_program() {
  local program=$1 title=$2
  (cd "$folder" && "$orven_wine" "$program" >/dev/null 2>&1 &)
  for _ in $(seq 120); do
    [ "$(windows_titled "$title")" -ge 1 ] && break
    sleep 0.5
  done
  [ "$(windows_titled "$title")" -ge 1 ] || fail "$program opened no window titled \"$title\""
  sleep 2
  # A message box shares the program's title: one window means none is up.
  [ "$(windows_titled "$title")" -eq 1 ] || fail "$program shows a message box: $(xwininfo -root -children | grep -F "\"$title")"
  "$orven_wine" taskkill /IM "$program" >/dev/null 2>&1 || true
  for _ in $(seq 60); do
    [ "$(windows_titled "$title")" -eq 0 ] && return 0
    sleep 0.5
  done
  fail "$program did not close"
}

orvenctl() {
  (cd "$folder" && "$orven_wine" orvenctl.exe "$@")
}

query() { sqlite3 "$database" "$1"; }

main_title='Orven - Охрана труда, версия 2.0.5'

step "first start of Orven02 in $windows_folder"
run_window_program Orven02.exe "$main_title"
[ -f "$database" ] || fail "the first start made no database"
[ -f "$folder/orven.ini" ] || fail "closing wrote no orven.ini"

step "an organization, and a Windows-1251 staff list imported by orvenctl"
query "INSERT INTO tblOrganizations (orgCurent, orgShortName, orgLongName) VALUES (1, 'ООО Север', 'ООО «Север»')"
org=$(query "SELECT orgID FROM tblOrganizations")
# The current organization of the next start, as the organizations window leaves it.
sed -i "/^\[CurrentOrganization\]/,/^\[/{s/^ID=.*/ID=$org/; s/^ShortTitle=.*/ShortTitle=ООО Север/}" "$folder/orven.ini"
csv_line() {
  local fields=() i
  for i in $(seq 0 31); do fields[i]=x; done
  fields[6]=$1 fields[10]=$2 fields[24]=$3 fields[30]=$4
  (IFS=';'; echo "${fields[*]}")
}
{
  csv_line 01.02.2020 'Сидоров Сидор Сидорович' 'Склад' 'Кладовщик'
  csv_line '' 'Кузнецов Олег Ильич' 'Цех 1' 'Слесарь'
} | iconv -f UTF-8 -t CP1251 >"$folder/reports/сотрудники.csv"
orvenctl import staff "$windows_folder\\reports\\сотрудники.csv" --org "$org" --prefix К- --default-instructions
[ "$(query "SELECT group_concat(perLastName, ',') FROM (SELECT perLastName FROM tblPersons ORDER BY perLastName)")" = 'Кузнецов,Сидоров' ] ||
  fail "the staff list was not imported: $(query 'SELECT perLastName FROM tblPersons')"

step "second start of Orven02: the database is kept"
before=$(sha256sum "$database")
run_window_program Orven02.exe "$main_title - [ООО Север]"
[ "$(query 'SELECT count(*) FROM tblPersons')" = 2 ] || fail "the second start lost the persons"
[ "$(sha256sum "$database" | cut -d' ' -f1)" = "$(echo "$before" | cut -d' ' -f1)" ] ||
  [ "$(query 'PRAGMA integrity_check')" = ok ] || fail "the second start damaged the database"

step "the control table exported to every format"
for format in xls xlsx ods csv; do
  orvenctl export control --format "$format" -o "$windows_folder\\reports\\контроль.$format" >/dev/null
  exported="$folder/reports/контроль.$format"
  [ -s "$exported" ] || fail "no $format file"
  /usr/bin/python3 "$root/tests/tst_spreadsheet_reader.py" "$format" "$exported" |
    /usr/bin/python3 -c 'import json, sys; print(json.dumps(json.load(sys.stdin), ensure_ascii=False))' |
    grep -q 'Сидоров' || fail "the $format file does not read back with the persons"
done

step "backup and restore"
copy=$(orvenctl backup | tr -d '\r')
copy_unix=$(echo "$copy" | sed 's#^[A-Za-z]:##; s#\\#/#g')
[ -f "$WINEPREFIX/drive_c$copy_unix" ] || fail "backup names no file: $copy"
query "DELETE FROM tblPersons"
orvenctl restore "$copy" >/dev/null
[ "$(query 'SELECT count(*) FROM tblPersons')" = 2 ] || fail "restore did not bring the persons back"

step "Typeset prints a Cyrillic page to PDF and previews it"
printf '<html><head><meta charset="utf-8"></head><body><h1>Протокол проверки знаний</h1></body></html>' \
  >"$folder/reports/report.html"
(cd "$folder" && "$orven_wine" Typeset.exe --pdf "$windows_folder\\reports\\протокол.pdf")
pdftotext "$folder/reports/протокол.pdf" - | grep -q 'Протокол проверки знаний' || fail "the PDF lacks the page's text"
run_window_program Typeset.exe 'Orven - предварительный просмотр'

step "BaseKeep opens its window"
run_window_program BaseKeep.exe 'Сервис базы данных Orven'

if [ -n "$screenshot" ]; then
  step "a picture of Orven02 on Wine's own desktop at 1366×768: $screenshot"
  (cd "$folder" && "$orven_wine" explorer /desktop=Orven,1366x768 Orven02.exe >/dev/null 2>&1 &)
  sleep 15
  import -window root "$screenshot"
  "$orven_wine" taskkill /IM Orven02.exe >/dev/null 2>&1 || true
  sleep 3
fi

step "passed"
