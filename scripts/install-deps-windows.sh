#!/usr/bin/env bash
# Installs the Debian packages that cross-build the Windows programs with
# MinGW-w64 and run them and their tests under Wine (64-bit only), on top
# of what install-deps.sh installs. Idempotent like it. fonts-wine, which
# --no-install-recommends leaves out, holds Tahoma, Windows' dialog font.
set -euo pipefail
cd "$(dirname "$0")"
./install-deps.sh

PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64 xvfb xauth locales zip unzip
  icoutils x11-utils imagemagick sqlite3
  wixl msitools
  fonts-wine
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
