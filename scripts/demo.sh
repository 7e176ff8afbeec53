#!/usr/bin/env bash
# Builds the program, makes a fresh demo machine under build/demo/ and runs the
# wizard there: on the window display for a person to click through when there
# is an X display, else headless, playing samples/demo.script. Then prints what
# the program did, the files it installed and what its exit code means; exits
# non-zero only when the run went wrong (0, a confirmed cancel, and 1, the
# normal end, are both right). The packages and the build are quiet, as in
# test.sh: their warnings and errors are shown, the rest is in build/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

# quietly NAME LOG COMMAND...: runs the command with its output in LOG and
# shows only its warnings and errors, or the end of the log when it fails.
quietly() {
  local name=$1 log=build/logs/$2 begin=$SECONDS status=0
  shift 2
  echo "== $name (whole output: $log)"
  "$@" > "$log" 2>&1 || status=$?
  grep -E '(warning|error):|Error [0-9]|CMake (Error|Warning)|^E: ' "$log" || true
  if [ $status -ne 0 ]; then
    tail -n 30 "$log"
    echo "== $name FAILED (exit $status)"
    exit 1
  fi
  echo "-- done in $((SECONDS - begin))s"
}

mkdir -p build/logs
quietly "packages" demo-packages.log scripts/deps.sh build window
quietly "building the program" demo-build.log bash -c "
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build build -j $(nproc) --target setup"

prefix=build/demo
samples/make_demo_prefix.sh "$prefix" build/setup
transcript="$prefix/transcript.txt"

status=0
echo
if [ -n "${DISPLAY:-}" ]; then
  echo "== the wizard, in windows on $DISPLAY"
  SETUP_PREFIX="$prefix" SETUP_UI=window SETUP_TRANSCRIPT="$transcript" \
    "$prefix/drive_d/SETUP/Setup.EXE" || status=$?
else
  echo "== the wizard, headless, playing samples/demo.script"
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
