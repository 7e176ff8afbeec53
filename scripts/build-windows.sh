#!/usr/bin/env bash
# Builds the program for Windows with MinGW-w64: build-win/Setup.EXE, the
# 32-bit release (stripped), with its CD image build-win/ISCII-setup.iso and
# build-win/SHA256SUMS, and the 32-bit tools the tests under wine use (the
# script player, the conformance tables, the listing benchmark).
#   scripts/build-windows.sh [OPTIONS]
#   --medium DIR    the CD holds the medium in DIR (default: the demo medium,
#                   samples/medium, which makes the demo CD)
#   --label LABEL   the CD's volume label (default ISCII_SETUP_DEMO)
#   --readme FILE   a README.TXT for the CD's root (the demo CD has its own)
#   --64            also the same program for 64-bit Windows, in build-win64/
#                   (nothing ships or tests it)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [--medium DIR] [--label LABEL] [--readme FILE] [--64]" >&2
  exit 2
}
targets=("i686 build-win")
cd_options=(-USETUP_CD_MEDIUM -USETUP_CD_VOLUME -USETUP_CD_README)
while [ $# -gt 0 ]; do
  case $1 in
    --medium) [ $# -ge 2 ] || usage; cd_options+=("-DSETUP_CD_MEDIUM=$(realpath "$2")"); shift 2 ;;
    --label) [ $# -ge 2 ] || usage; cd_options+=("-DSETUP_CD_VOLUME=$2"); shift 2 ;;
    --readme) [ $# -ge 2 ] || usage; cd_options+=("-DSETUP_CD_README=$(realpath "$2")"); shift 2 ;;
    --64) targets+=("x86_64 build-win64"); shift ;;
    *) usage ;;
  esac
done

scripts/deps.sh build windows
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target icon_compiler
for target in "${targets[@]}"; do
  set -- $target
  cmake -S . -B "$2" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$1-w64-mingw32.cmake" \
    -DSETUP_ICON_COMPILER="$PWD/build/tools/icon_compiler" "${cd_options[@]}" > /dev/null
  cmake --build "$2" -j "$(nproc)"
  echo "built $2/Setup.EXE"
done
echo "built build-win/ISCII-setup.iso and build-win/SHA256SUMS"
