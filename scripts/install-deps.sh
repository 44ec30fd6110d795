#!/usr/bin/env bash
# Installs every Debian package Orven needs to build, run and test.
# Idempotent: when everything is present it only asks dpkg and exits.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config make
  qt6-base-dev qt6-base-dev-tools
  libqt6svg6 qt6-svg-dev
  qt6-charts-dev libqt6opengl6-dev
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  libpq-dev postgresql-15
  libgsf-1-dev
  libbenchmark-dev
  python3 python3-xlrd python3-openpyxl python3-odf python3-xlwt
  poppler-utils libxml2-utils
  librsvg2-bin desktop-file-utils
  fonts-liberation2
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
