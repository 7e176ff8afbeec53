#!/usr/bin/env bash
# Builds the benchmarks, makes the large drive once under build/bench/tree, and
# times the headless disk search against GNU find over it, and the window
# display's search against the headless one; then the language page and the
# installation over large manifests; and, where the 32-bit wine and the
# release build are there, the release's search under wine (WINE_RUNS runs,
# default 1: each takes minutes).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build window
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target setup make_big_drive search_benchmark \
  manifest_benchmark minimal_dialog
[ -d build/bench/tree ] || build/bench/make_big_drive build/bench/tree
# Without an X display the window display is timed under Xvfb.
on_a_display() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
    xvfb-run -a -s "-screen 0 800x600x24 -noreset" "$@"
  else
    "$@"
  fi
}
on_a_display build/bench/search_benchmark build/setup build/bench/tree build/bench "${1:-5}"
on_a_display build/bench/manifest_benchmark build/setup build/bench/minimal_dialog \
  build/bench/manifests "${1:-5}"
if tests/wine/wine_user.sh installed && [ -f build-win/list_tree.exe ] && [ -f build-win/Setup.EXE ]; then
  bench/wine_search.sh build/bench/tree build/bench/wine "${WINE_RUNS:-1}" build-win \
    build-win/Setup.EXE
fi
