#!/usr/bin/env bash
# Makes the per-user Windows installer from the program folder that
# windows-package.sh laid out:
#   windows-msi.sh BUILD_DIR OUT_DIR [VERSION]
# OUT_DIR/orven-<version>-windows-x64.msi. The installed folder carries the
# marker orven-installed.txt, so the programs keep their data in the user's
# data folder. VERSION (default: the project's) lets a test make an older one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
version=${3:-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")}
[ -d "$out/Orven" ] || { echo "$0: no program folder $out/Orven (run windows-package.sh first)" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -r "$out/Orven" "$stage/Orven"
printf '%s\r\n' "Installed: the Orven programs keep their data in the user's data folder, %APPDATA%\\Orven." \
  >"$stage/Orven/orven-installed.txt"

(cd "$stage" && find Orven -type f | LC_ALL=C sort |
  wixl-heat --prefix Orven/ --directory-ref INSTALLDIR --component-group ProgramFiles --var var.SourceDir --win64) >"$stage/files.wxs"

cp "$build/windows/orven.ico" "$stage/orven.ico"
cp "$root/resources/windows/orven.wxs" "$stage/orven.wxs"
msi=$out/orven-$version-windows-x64.msi
# wixl takes the sources' names relative to its working folder.
(cd "$stage" && wixl --arch x64 -D Win64=yes -D Version="$version" -D SourceDir=Orven -D Icon=orven.ico \
  -o "$msi" orven.wxs files.wxs)
echo "$msi"
