#!/usr/bin/env bash
# Makes a fresh wine prefix for one test run: a copy of a template prefix,
# a 32-bit one booted once by the user wine runs as (wine_user.sh), whose
# home is the folder "home" beside the template. The copy hard-links what wine only reads
# and copies what it writes (the registry, the Windows directory's .ini files).
# The template has no window manager stalls (wine manages no window), and a
# crash ends the process rather than waiting in the debugger's dialog.
# Wine's own fonts (Debian's fonts-wine) are copied into its Fonts folder:
# this wine does not load them from where the package puts them, and dialogs
# are measured in its bitmap "MS Sans Serif".
# Usage: fresh_prefix.sh TEMPLATE PREFIX
set -euo pipefail
template=$1 prefix=$2
here=$(dirname "$0")
home=$(dirname "$template")/home
wine_fonts=/usr/share/wine/fonts

# A template another user booted (wine ran as root before), or a 64-bit one
# (the tests ran the 64-bit build before), is booted anew.
if [ -d "$template" ] && { [ "$(stat -c %u "$template")" != "$("$here/wine_user.sh" uid)" ] ||
                           ! grep -qx '#arch=win32' "$template/system.reg" 2> /dev/null; }; then
  rm -rf "$template"
fi

if [ ! -f "$template/system.reg" ]; then
  rm -rf "$template"
  mkdir -p "$template"
  "$here/wine_user.sh" own "$template"
  (
    export WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    wine() { "$here/wine_user.sh" wine "$home" "$@" > /dev/null 2>&1; }
    wine wineboot -i
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    "$here/wine_user.sh" wineserver "$home" -w
  )
fi
if [ -d "$wine_fonts" ]; then
  cp -n "$wine_fonts"/* "$template/drive_c/windows/Fonts/"
  "$here/wine_user.sh" own "$template/drive_c/windows/Fonts"
fi

# An earlier run may have left folders without the owner's permissions.
[ ! -d "$prefix" ] || find "$prefix" -type d ! -perm -u+rwx -exec chmod u+rwx {} +
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
cp -al "$template" "$prefix"
for file in "$prefix"/*.reg "$prefix"/drive_c/windows/*.ini; do
  [ -f "$file" ] && cp --preserve=all --remove-destination "$template/${file#"$prefix"/}" "$file"
done
exit 0
