#!/usr/bin/env bash
# Lays out the Windows program folder and packs it:
#   windows-package.sh BUILD_DIR OUT_DIR
# OUT_DIR/Orven/ is the cross build's program folder with every DLL and Qt
# plugin it needs; OUT_DIR/orven-<version>-windows-x64.zip holds Orven/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
kit=$("$root/scripts/windows-kit.sh")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

folder=$out/Orven
# deploy.py copies the folder, then the DLLs the executables name (walked
# with objdump) and Qt's plugins.
/usr/bin/python3 "$kit/deploy.py" "$build/bin" "$folder"
# Reports and backups are the user's, never shipped.
find "$folder/reports" -mindepth 1 -delete 2>/dev/null || true
rm -rf "$folder/database/backups" "$folder/database/orven.db" "$folder/orven.ini"
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll

zip=$out/orven-$version-windows-x64.zip
rm -f "$zip"
(cd "$out" && zip -qr9 "$zip" Orven)
echo "$zip"
