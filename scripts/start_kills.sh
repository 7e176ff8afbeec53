#!/usr/bin/env bash
# Kills the program at random moments of its start on a demo machine that
# holds an earlier installation's record in the working copy of the manifest,
# with the medium's manifest grown to MEGABYTES (default 50) by sections that
# nothing reads. Each of KILLS runs (default 100) starts from that working
# copy and is killed (SIGKILL) after a random part of the time a whole start
# takes, up to the first page. Prints how many kills left the record, what
# the working copy was then (the earlier copy, the renewed one, or anything
# else), and how many left the renewed copy's temporary name (ISCII.NEW)
# behind. Exit code 1 when a kill lost the record.
#   scripts/start_kills.sh [KILLS] [MEGABYTES]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
megabytes=${2:-50}

scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j 2 --target setup > /dev/null

work=$PWD/build/start-kills
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
samples/make_demo_prefix.sh "$prefix" build/setup
medium=$prefix/drive_d/SETUP/ISCII.INI
windows=$prefix/drive_c/WINDOWS
awk -v bytes=$((megabytes << 20)) 'BEGIN {
  pad = sprintf("%200s", ""); gsub(/ /, "u", pad)
  for (n = 0; written < bytes; ++n) {
    line = sprintf("[UNUSED%d]\r\nKEY=%s\r\n", n, pad); printf "%s", line; written += length(line)
  }
}' >> "$medium"
record=$'[INSTALLEDLANGS]\r\nLANG1=Tamil\r\nLANG1ACTUAL=TAMIL\r\n'
# The earlier copy has a section of its own, which the medium's manifest lacks.
{ cat "$medium"; printf '[EARLIER]\r\nCOPY=1\r\n%s' "$record"; } > "$work/earlier.ini"
echo "dialog SELECTLANGS" > "$work/start.script"

recorded() {
  awk '/^\[/ { inside = ($0 ~ /^\[INSTALLEDLANGS\]/) } inside && /^LANG1=/ { sub(/\r$/, ""); print substr($0, 7) }' \
    "$windows/ISCII.INI" 2> /dev/null | head -1
}
# The program in the place of the shell that starts it, so that the kill is its.
start() {
  SETUP_PREFIX=$prefix SETUP_UI=headless SETUP_SCRIPT=$work/start.script \
    exec "$prefix/drive_d/SETUP/Setup.EXE" > /dev/null 2>&1
}

cp "$work/earlier.ini" "$windows/ISCII.INI"
begin=$(date +%s%N)
(start) || true
whole=$((($(date +%s%N) - begin) / 1000000))
[ "$(recorded)" = Tamil ] || { echo "a whole start lost the record" >&2; exit 1; }
cp "$windows/ISCII.INI" "$work/renewed.ini"  # what a whole start leaves

kept=0 lost=0 earlier=0 renewed=0 other=0 leftovers=0
for ((kill = 1; kill <= kills; ++kill)); do
  cp "$work/earlier.ini" "$windows/ISCII.INI"
  rm -f "$windows/ISCII.NEW"
  start &
  child=$!
  sleep "$(awk -v ms="$whole" -v seed="$RANDOM$kill" 'BEGIN { srand(seed); printf "%.3f", rand() * ms / 1000 }')"
  kill -KILL "$child" 2> /dev/null || true
  wait "$child" 2> /dev/null || true
  if [ "$(recorded)" = Tamil ]; then kept=$((kept + 1)); else lost=$((lost + 1)); fi
  if cmp -s "$windows/ISCII.INI" "$work/earlier.ini"; then
    earlier=$((earlier + 1))
  elif cmp -s "$windows/ISCII.INI" "$work/renewed.ini"; then
    renewed=$((renewed + 1))
  else
    other=$((other + 1))
  fi
  [ -e "$windows/ISCII.NEW" ] && leftovers=$((leftovers + 1))
done

echo "manifest                                  $megabytes MB"
echo "a whole start, to the first page          $whole ms"
echo "kills                                     $kills"
echo "kills that kept the record                $kept"
echo "kills that lost it                        $lost"
echo "working copy left as the earlier copy     $earlier"
echo "working copy left renewed, record in it   $renewed"
echo "working copy left as anything else        $other"
echo "kills that left ISCII.NEW behind          $leftovers"
[ "$lost" -eq 0 ]
