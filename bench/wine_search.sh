#!/usr/bin/env bash
# Times the release's disk search under the 32-bit wine over the benchmark tree,
# against find over the same host folder and against the listing alone
# (list_tree.exe, no window), alternating, and prints the medians and ratios.
# Each program is played up to its folder chooser with the tree as the fixed
# drive d: and again with an empty d:; the difference is the search of the
# tree (start-up, pages and wine's own c: cancel out).
# Usage: wine_search.sh TREE WORK RUNS TOOLS PROGRAM...
#   TOOLS: the folder of win32_player.exe and list_tree.exe (build-win)
#   PROGRAM: each Setup.EXE to time, named by its folder, e.g. two builds
set -euo pipefail
tree=$(realpath "$1") work=$2 runs=$3 tools=$(realpath "$4")
shift 4
here=$(realpath "$(dirname "$0")")
root=$(realpath "$here/..")
wine_scripts=$root/tests/wine
mkdir -p "$work"
work=$(realpath "$work")

# An X server of the run's own.
. "$wine_scripts/own_x_server.sh"
start_own_x_server "$work/display"

# The prefix: d: the tree or an empty folder, e: the medium on a CD-ROM, z:
# (the host's root) a CD-ROM too, so that the search passes it over.
prefix=$work/prefix medium=$work/medium empty=$work/empty
"$wine_scripts/fresh_prefix.sh" "$work/template" "$prefix" > /dev/null
rm -rf "$medium" "$empty" "$work/staged"
mkdir -p "$medium" "$empty" "$work/staged/resources"
cp "$tools/win32_player.exe" "$tools/list_tree.exe" "$work/staged/"
cp "$root/resources/setup.rc" "$root/resources/control_ids.h" "$work/staged/resources/"
printf 'dialog SELECTLANGS\nclick 12\nclick 100\ndialog SELECTBROWSE\nclick 10\ndialog SEARCHCOMMON\n' \
  > "$work/staged/script.txt"
names=()
# Each program on the medium in a folder of its own, with the manifest.
for program in "$@"; do
  name=$(basename "$(dirname "$(realpath "$program")")")
  mkdir -p "$medium/$name"
  cp "$program" "$medium/$name/Setup.EXE"
  printf '[LANGLIST]\r\nLANGUAGE1=L\r\n[L]\r\nDISPLAYNAME=Language\r\n' > "$medium/$name/ISCII.INI"
  names+=("$name")
done
chmod -R go+rX "$work/staged" "$medium" "$empty"
"$wine_scripts/wine_user.sh" own "$prefix"
ln -sfn "$medium" "$prefix/dosdevices/e:"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives]\n"z:"="cdrom"\n"e:"="cdrom"\n"d:"="hd"\n' \
  > "$work/drives.reg"
chmod go+r "$work/drives.reg"

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
wine() { "$wine_scripts/wine_user.sh" wine "$work/home" "$@"; }
wineserver() { "$wine_scripts/wine_user.sh" wineserver "$work/home" "$@"; }
# The session ends with the script, whatever happened.
trap 'wineserver -k > /dev/null 2>&1 || true; stop_own_x_server' EXIT
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
wine regedit /S "$(windows_path "$work/drives.reg")" > /dev/null 2>&1
wineserver -k > /dev/null 2>&1 || true
wineserver -w

use_drive() { ln -sfn "$1" "$prefix/dosdevices/d:"; }
# Milliseconds a command takes.
milliseconds() {
  local start
  start=$(date +%s%N)
  "$@" > /dev/null 2>&1 || true
  echo $((($(date +%s%N) - start) / 1000000))
}
play() {
  wine "$(windows_path "$work/staged/win32_player.exe")" "$(windows_path "$work/staged/resources")" \
    "$(windows_path "$work/staged/script.txt")" "E:\\$1\\Setup.EXE"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One run of each first, so that every tree is in the page cache.
use_drive "$tree"
find "$tree" -iname iexplore.exe > /dev/null
wine "$(windows_path "$work/staged/list_tree.exe")" 'D:\' > "$work/listing.txt" 2>&1 || true
for name in "${names[@]}"; do
  status=0
  play "$name" > "$work/play.txt" 2>&1 || status=$?
  if [ "$status" -ne 124 ]; then
    echo "$name did not reach its folder chooser (exit $status):" >&2
    cat "$work/play.txt" >&2
    exit 1
  fi
done

declare -A times
for _ in $(seq "$runs"); do
  use_drive "$tree"
  times[find]+="$(milliseconds find "$tree" -iname iexplore.exe) "
  for mode in none change entry; do
    times[list-$mode]+="$(milliseconds wine "$(windows_path "$work/staged/list_tree.exe")" \
      --status=$mode 'D:\') "
  done
  use_drive "$empty"
  times[list-empty]+="$(milliseconds wine "$(windows_path "$work/staged/list_tree.exe")" \
    --status=none 'D:\') "
  for name in "${names[@]}"; do
    use_drive "$tree"
    times[$name]+="$(milliseconds play "$name") "
    use_drive "$empty"
    times[$name-empty]+="$(milliseconds play "$name") "
  done
done

med() { tr ' ' '\n' <<< "${times[$1]}" | grep . | median; }
find_time=$(med find)
list_time=$(($(med list-none) - $(med list-empty)))
echo "runs: $runs (medians); the tree: $(head -n 1 "$work/listing.txt")"
awk -v f="$find_time" -v l="$list_time" 'BEGIN {
  printf "find -iname over the host folder:          %.3f s\n", f / 1000
  printf "list_tree.exe over d:, the listing alone:  %.3f s   ratio to find: %.1f\n", l / 1000, l / f
}'
for mode in change entry; do
  awk -v m="$mode" -v t="$(($(med list-$mode) - $(med list-empty)))" -v f="$find_time" \
    -v l="$list_time" 'BEGIN {
    printf "the listing with a status set on %s: %.3f s   ratio to find: %.1f   to the listing: %.1f\n",
           m, t / 1000, t / f, t / l
  }'
done
for name in "${names[@]}"; do
  search=$(($(med "$name") - $(med "$name-empty")))
  awk -v n="$name" -v s="$search" -v f="$find_time" -v l="$list_time" 'BEGIN {
    printf "%s, its search of d: under wine: %.3f s   ratio to find: %.1f   to the listing: %.1f\n",
           n, s / 1000, s / f, s / l
  }'
done
