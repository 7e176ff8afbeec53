#!/usr/bin/env bash
# Builds everything and runs every test, then the same tests again in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer. Where wine and the
# MinGW-w64 compilers are installed, the end-to-end scenarios are also played
# on real Win32: the Windows build under wine.
#
# Each stage prints a heading and its time; builds are quiet (their warnings
# and errors are shown), tests print only their failures as they happen. The
# full output of each stage is kept in build/logs/. The end is one summary:
# per stage the tests run, passed, failed and skipped (the tests on wine in a
# row of their own, with their own time), each skipped test with its whole
# reason, the files with every test's output, and the total time. The exit
# code is 0 when every stage passed.
set -euo pipefail
cd "$(dirname "$0")/.."

logs=build/logs
mkdir -p "$logs"
rm -f "$logs"/*
jobs=$(nproc)
started=$SECONDS
summary=()
skips=()
outputs=()
wine_rows=0
failed=0

heading() { printf '\n== %s ==\n' "$1"; }

# stage NAME LOG COMMAND...: runs the command with its output in LOG, shows
# the lines that matter, and reports the time; false when it failed.
stage() {
  local name=$1 log=$logs/$2.log begin=$SECONDS status=0
  shift 2
  heading "$name"
  "$@" > "$log" 2>&1 || status=$?
  grep -E '(warning|error):|Error [0-9]|CMake (Error|Warning)|^E: ' "$log" || true
  local time=$((SECONDS - begin))
  if [ $status -ne 0 ]; then
    tail -n 30 "$log"
    printf -- '-- %s FAILED after %ss (exit %s; whole log: %s)\n' "$name" "$time" "$status" "$log"
    summary+=("$(printf '%-18s %7s  FAILED' "$name" "${time}s")")
    failed=1
    return 1
  fi
  printf -- '-- %s done in %ss\n' "$name" "$time"
  summary+=("$(printf '%-18s %7s' "$name" "${time}s")")
}

# tests NAME BUILD [ENV...]: runs ctest in BUILD, printing each failure as it
# comes; the summary takes its counts from ctest's JUnit file.
tests() {
  local name=$1 build=$2 log=$logs/$2-tests.log junit=$PWD/$logs/$2-tests.xml begin=$SECONDS
  shift 2
  heading "$name"
  echo "(each test's output: $log)"
  outputs+=("$log")
  local status=0
  # A failed test's line is shown with the output that follows it, up to the next test.
  env "$@" ctest --test-dir "$build" --output-on-failure --output-junit "$junit" -j "$jobs" \
    2>&1 | tee "$log" |
    awk '/Test +#[0-9]+:/ { show = /\*\*\*(Failed|Timeout|Exception)|Not Run/ }
         /^ *Start +[0-9]+:|tests passed, / { show = 0 }
         show { print; fflush() }' || true
  grep -q '100% tests passed' "$log" || status=1
  local time=$((SECONDS - begin))
  if [ $status -ne 0 ]; then
    sed -n '/The following tests FAILED/,/^$/p' "$log"
    failed=1
  fi
  printf -- '-- %s done in %ss\n' "$name" "$time"
  if [ -f "$junit" ]; then
    # The wine tests share the run with the others; they are counted apart.
    summary+=("$(awk -v stage="$name" -v time="$time" -v except=wine. -f scripts/test_summary.awk "$junit")")
    skips+=("$(awk -v stage="$name" -v skips=1 -v except=wine. -f scripts/test_summary.awk "$junit")")
    if grep -q 'name="wine\.' "$junit"; then
      wine_rows=1
      summary+=("$(awk -v stage="$name on wine" -v only=wine. -f scripts/test_summary.awk "$junit")")
      skips+=("$(awk -v stage="$name on wine" -v skips=1 -v only=wine. -f scripts/test_summary.awk "$junit")")
    fi
  else
    summary+=("$(printf '%-18s %7s  no results' "$name" "${time}s")")
  fi
}

print_summary() {
  heading "Summary"
  printf '%-18s %7s %6s %7s %7s %8s\n' stage time run passed failed skipped
  printf '%s\n' "${summary[@]}"
  if [ $wine_rows -eq 1 ]; then
    echo "(a row on wine: its tests' own time, one after the other; they ran beside the"
    echo " others, so the time of the stage above it holds theirs too)"
  fi
  local listed
  listed=$(printf '%s\n' "${skips[@]}" | sed '/^$/d')
  if [ -n "$listed" ]; then
    echo "skipped:"
    echo "$listed"
  fi
  if [ ${#outputs[@]} -gt 0 ]; then
    local files
    files=$(printf '%s, ' "${outputs[@]}")
    echo "every test's output: ${files%, }"
  fi
  local total=$((SECONDS - started))
  if [ $failed -eq 0 ]; then
    echo "all stages passed in ${total}s"
  else
    echo "FAILED: see the stages above (${total}s)"
  fi
}
trap print_summary EXIT

stage "packages" deps scripts/deps.sh

wine_tests=OFF
if tests/wine/wine_user.sh installed && command -v i686-w64-mingw32-g++ > /dev/null; then
  stage "Windows build" windows scripts/build-windows.sh || exit 1
  wine_tests=ON
fi

stage "native build" native bash -c "
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETUP_WINE_TESTS=$wine_tests &&
  cmake --build build -j $jobs" || exit 1
tests "tests" build

stage "sanitizer build" asan bash -c "
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSETUP_SANITIZE=ON &&
  cmake --build build-asan -j $jobs" || exit 1
tests "sanitizer tests" build-asan ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

exit $failed
