#!/usr/bin/env bash
# Checks a medium folder before it is made into a CD:
#   scripts/check_medium.sh MEDIUM_FOLDER [MACHINE_PREFIX]
# Lists what the program will offer and copy from the folder's ISCII.INI,
# read as the program reads it, and each fault the program would pass over in
# silence, with its key and line; with a machine prefix, also the folders
# that machine lacks. Exit code 0 without a fault, 1 with one. Builds the
# checker first when needed (the build's output goes to build/logs/).
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/check_medium.sh MEDIUM_FOLDER [MACHINE_PREFIX]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
mkdir -p "$build/logs"
log=$build/logs/check_medium-build.log
if ! { cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$build" -j "$(nproc)" --target check_medium; } > "$log" 2>&1; then
  grep -E '(warning|error):|CMake Error' "$log" || tail -n 20 "$log"
  echo "check_medium.sh: the checker did not build (whole log: $log)" >&2
  exit 2
fi
exec "$build/check_medium" "$@"
