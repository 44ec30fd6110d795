#!/usr/bin/env bash
# Prints the folder of the Windows build kit (Qt and the libraries
# cross-built for 64-bit Windows), unpacking it first when needed:
#   ORVEN_WINSDK=DIR   a kit already unpacked (one built by hand), used as is
#   otherwise          the archive in ../shared/windows beside the checkout,
#                      unpacked once into build-windows/kit
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ -n "${ORVEN_WINSDK:-}" ]; then
  [ -f "$ORVEN_WINSDK/qt6/lib/cmake/Qt6/qt.toolchain.cmake" ] || {
    echo "$0: ORVEN_WINSDK=$ORVEN_WINSDK holds no kit (qt6/lib/cmake/Qt6/qt.toolchain.cmake)" >&2
    exit 1
  }
  echo "$ORVEN_WINSDK"
  exit 0
fi

archive=$(ls "$root"/../shared/windows/orven-winsdk-*.tar.xz 2>/dev/null | head -n 1 || true)
[ -n "$archive" ] || {
  echo "$0: no Windows kit: neither ORVEN_WINSDK nor ../shared/windows/orven-winsdk-*.tar.xz" >&2
  exit 1
}
kit=$root/build-windows/kit
stamp=$kit/.unpacked-from
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$archive" ]; then
  rm -rf "$kit"
  mkdir -p "$kit"
  tar -xJf "$archive" -C "$kit"
  # The kit's text files name the folder it was unpacked into by a placeholder.
  grep -rIl '@WINSDK@' "$kit" | xargs -r sed -i "s#@WINSDK@#$kit#g"
  echo "$archive" >"$stamp"
fi
echo "$kit"
