#!/usr/bin/env bash
# Configures the cross build for 64-bit Windows against the kit:
#   windows-configure.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
kit=$("$root/scripts/windows-kit.sh")
PKG_CONFIG_LIBDIR=$kit/sysroot/lib/pkgconfig cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$kit/qt6/lib/cmake/Qt6/qt.toolchain.cmake"
