# Sourced: the environment that runs the cross-built programs under Wine as
# on a Russian Windows (ANSI code page 1251, OEM 866), in the prefix that
# scripts/wine-prefix.sh makes, with the kit's DLLs found on WINEPATH.
orven_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
orven_kit=$("$orven_root/scripts/windows-kit.sh")
# A suite that needs another screen (ORVEN_WINE_SCREEN, see wine-prefix.sh)
# has a prefix of its own beside the common one.
export WINEPREFIX=${ORVEN_WINEPREFIX:-$orven_root/build-windows/wine}${ORVEN_WINE_SCREEN:+-$ORVEN_WINE_SCREEN}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LOCPATH=$orven_root/build-windows/locale
export LANG=ru_RU.UTF-8
export WINEPATH="$orven_kit/qt6/bin;$orven_kit/sysroot/bin;/usr/x86_64-w64-mingw32/lib;/usr/lib/gcc/x86_64-w64-mingw32/12-posix"
orven_wine=/usr/lib/wine/wine64
