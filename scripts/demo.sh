#!/usr/bin/env bash
# Builds the program, makes a fresh demo machine under build/demo/ and runs the
# wizard there: on the window display for a person to click through when there
# is an X display, else headless, playing samples/demo.script. Then prints what
# the program did, the files it installed and what its exit code means; exits
# non-zero only when the run went wrong (0, a confirmed cancel, and 1, the
# normal end, are both right).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build window
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target setup

prefix=build/demo
samples/make_demo_prefix.sh "$prefix" build/setup
transcript="$prefix/transcript.txt"

status=0
if [ -n "${DISPLAY:-}" ]; then
  SETUP_PREFIX="$prefix" SETUP_UI=window SETUP_TRANSCRIPT="$transcript" \
    "$prefix/drive_d/SETUP/Setup.EXE" || status=$?
else
  SETUP_PREFIX="$prefix" SETUP_UI=headless SETUP_SCRIPT=samples/demo.script \
    SETUP_TRANSCRIPT="$transcript" SETUP_SHOW_WINDOWS=1 \
    "$prefix/drive_d/SETUP/Setup.EXE" || status=$?
fi

echo
echo "== transcript"
cat "$transcript"
echo
echo "== files on c: after the run"
(cd "$prefix/drive_c" && find . -type f | sed 's|^\./|c:/|' | sort)
echo
echo "== INSTALLEDLANGS"
manifest="$prefix/drive_c/WINDOWS/ISCII.INI"
if [ -f "$manifest" ]; then
  sed -n '/^\[INSTALLEDLANGS\]/,$p' "$manifest"
else
  echo "(no copy of the manifest: the run ended before the language page)"
fi

# The program's exit code and what it means.
case $status in
  0) meaning="the user confirmed leaving the setup" ;;
  1) meaning="the setup ended normally: installed, or nothing chosen to install" ;;
  2) meaning="the installation could not put every file in place, or found no medium" ;;
  3) meaning="the machine prefix or a setting is wrong (see the message above)" ;;
  4) meaning="the X display went away while the program ran" ;;
  124) meaning="the script ended while the program waited for the user" ;;
  125) meaning="a script line failed (see the message above)" ;;
  255) meaning="the start-up dialog could not be created" ;;
  *) meaning="the program ended abnormally" ;;
esac
echo
echo "== exit code $status: $meaning"
[ "$status" -le 1 ] || exit 1
