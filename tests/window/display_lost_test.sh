#!/usr/bin/env bash
# The X display goes away while the program waits on its first page: the
# program says so and ends with exit code 4, never with a code of a normal
# end.
#   display_lost_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
program=$1 source=$2 work=$3
. "$source/tests/window/window_test.sh"
needs Xvfb
fresh_demo_machine
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp > /dev/null 2>&1 &
server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"
status=0
ASAN_OPTIONS=detect_leaks=0 DISPLAY=$display SETUP_PREFIX="$work/prefix" SETUP_UI=window \
  "$work/prefix/drive_d/SETUP/Setup.EXE" 2> "$work/stderr.txt" &
setup=$!
sleep 2
kill "$server"
wait "$setup" || status=$?
wait "$server" 2> /dev/null || true
grep -q "the X display was lost" "$work/stderr.txt" ||
  { echo "no word of the lost display:"; cat "$work/stderr.txt"; exit 1; }
[ "$status" -eq 4 ] || { echo "the run ended with exit code $status, not 4"; exit 1; }
echo "a lost display ends the program with exit code 4"
