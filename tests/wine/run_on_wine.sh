#!/usr/bin/env bash
# Runs a Windows console program in a fresh prefix, as the user wine runs as
# (wine_user.sh), and gives its exit code: the conformance tests against
# wine's own functions. The program gets a CD-ROM drive r:, named in
# CONFORMANCE_CDROM: a folder holding CD.TXT ("cd") without write bits, as a
# real disc is read-only. Its windows go to an X server of its own.
# Usage: run_on_wine.sh TEMPLATE WORK PROGRAM [ARGUMENTS...]
set -euo pipefail
template=$1 work=$2 program=$3
shift 3
here=$(dirname "$0")
home=$(dirname "$template")/home
as_wine_user=("$here/wine_user.sh" run "$home")
disc=$work.cdrom

# The program as the wine user reaches it: a copy beside the prefix, since
# the checkout may lie below a folder closed to others.
mkdir -p "$(dirname "$work")"
chmod go+rx "$(dirname "$work")"
staged=$work.exe
cp "$program" "$staged"
chmod go+r "$staged"
if ! "${as_wine_user[@]}" test -r "$staged"; then
  echo "the user wine runs as cannot read $staged: every folder above it must let others in" >&2
  exit 1
fi

# An X server of its own, taking the wine user's clients; it ends with the
# script.
. "$here/own_x_server.sh"
start_own_x_server "$work.display"

"$here/fresh_prefix.sh" "$template" "$work"
[ ! -d "$disc" ] || chmod -R u+w "$disc"
rm -rf "$disc"
mkdir -p "$disc"
printf cd > "$disc/CD.TXT"
"$here/wine_user.sh" own "$disc"
chmod -R a-w "$disc"
ln -s "$disc" "$work/dosdevices/r:"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives]\n"r:"="cdrom"\n' > "$work/cdrom.reg"

export WINEPREFIX=$work WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' CONFORMANCE_CDROM=r:
wine() { "$here/wine_user.sh" wine "$home" "$@"; }
wineserver() { "$here/wine_user.sh" wineserver "$home" "$@"; }
# The session ends with the script, whatever happened.
trap 'wineserver -k > /dev/null 2>&1 || true; stop_own_x_server' EXIT
wine regedit /S "Z:${work//\//\\}\\cdrom.reg" > /dev/null 2>&1
# The drives' types are read when wine's services start: they start again.
wineserver -k > /dev/null 2>&1 || true
wineserver -w
status=0
timeout -s KILL 300 "$here/wine_user.sh" wine "$home" "$staged" "$@" || status=$?
exit "$status"
