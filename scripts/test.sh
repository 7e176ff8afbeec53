#!/usr/bin/env bash
# Builds everything and runs every test, then the same tests again in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer. Where wine and the
# MinGW-w64 compilers are installed, the end-to-end scenarios are also played
# on real Win32: the Windows build under wine.
#
# Each stage prints a heading and its time; builds are quiet (their warnings
# and errors are shown), tests print only their failures as they happen. The
# full output of each stage is kept in build/logs/. The end is one summary:
# per stage the tests run, passed, failed and skipped, each skipped test with
# its whole reason, the files with every test's output, and the total time.
# The tests of the release under wine run beside the sanitizer build, as they
# mostly wait for wine. The exit code is 0 when every stage passed.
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
wine_pid=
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

# summarize NAME JUNIT [TIME]: the summary row of a test run and its skipped
# tests, from ctest's JUnit file; without TIME, the tests' own time added up.
summarize() {
  local name=$1 junit=$2 time=${3:-}
  local timing=()
  [ -z "$time" ] || timing=(-v time="$time")
  if [ -f "$junit" ]; then
    summary+=("$(awk -v stage="$name" "${timing[@]}" -f scripts/test_summary.awk "$junit")")
    skips+=("$(awk -v stage="$name" -v skips=1 -f scripts/test_summary.awk "$junit")")
  else
    summary+=("$(printf '%-18s %7s  no results' "$name" "${time:-?}s")")
  fi
}

# tests NAME BUILD CTEST_OPTIONS [ENV...]: runs ctest in BUILD, printing each
# failure as it comes; the summary takes its counts from ctest's JUnit file.
tests() {
  local name=$1 build=$2 options=$3 log=$logs/$2-tests.log junit=$PWD/$logs/$2-tests.xml
  local begin=$SECONDS status=0
  shift 3
  heading "$name"
  echo "(each test's output: $log)"
  outputs+=("$log")
  # A failed test's line is shown with the output that follows it, up to the next test.
  # shellcheck disable=SC2086
  env "$@" ctest --test-dir "$build" $options --output-on-failure --output-junit "$junit" \
    -j "$jobs" 2>&1 | tee "$log" |
    awk '/Test +#[0-9]+:/ { show = /\*\*\*(Failed|Timeout|Exception)|Not Run/ }
         /^ *Start +[0-9]+:|tests passed, / { show = 0 }
         show { print; fflush() }' || true
  grep -q '100% tests passed\|No tests were found' "$log" || status=1
  local time=$((SECONDS - begin))
  if [ $status -ne 0 ]; then
    sed -n '/The following tests FAILED/,/^$/p' "$log"
    failed=1
  fi
  printf -- '-- %s done in %ss\n' "$name" "$time"
  summarize "$name" "$junit" "$time"
}

# The tests of the release under wine run one at a time and mostly wait for
# wine, so they run beside the sanitizer build: start_wine_tests starts them,
# finish_wine_tests waits for them and reports as `tests` does.
start_wine_tests() {
  wine_log=$logs/wine-tests.log
  wine_junit=$PWD/$logs/wine-tests.xml
  wine_begin=$SECONDS
  outputs+=("$wine_log")
  setsid ctest --test-dir build -L wine --output-on-failure --output-junit "$wine_junit" \
    > "$wine_log" 2>&1 &
  wine_pid=$!
}

# A run that ends early takes the tests on wine with it.
stop_wine_tests() {
  [ -n "$wine_pid" ] && kill -0 "$wine_pid" 2> /dev/null || return 0
  kill -TERM -- "-$wine_pid" 2> /dev/null || true
}

finish_wine_tests() {
  heading "tests on wine"
  echo "(each test's output: $wine_log; they ran beside the sanitizer build)"
  wait "$wine_pid" || true
  local time=$((SECONDS - wine_begin))
  if ! grep -q '100% tests passed' "$wine_log"; then
    awk '/Test +#[0-9]+:/ { show = /\*\*\*(Failed|Timeout|Exception)|Not Run/ }
         /^ *Start +[0-9]+:|tests passed, / { show = 0 }
         show { print }' "$wine_log"
    sed -n '/The following tests FAILED/,/^$/p' "$wine_log"
    failed=1
  fi
  printf -- '-- tests on wine done %ss after they started\n' "$time"
  # Their row gives their own time: they shared the clock with the build.
  summarize "tests on wine" "$wine_junit"
}

print_summary() {
  heading "Summary"
  printf '%-18s %7s %6s %7s %7s %8s\n' stage time run passed failed skipped
  printf '%s\n' "${summary[@]}"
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
trap 'stop_wine_tests; print_summary' EXIT

stage "packages" deps scripts/deps.sh

wine_tests=OFF
if tests/wine/wine_user.sh installed && command -v i686-w64-mingw32-g++ > /dev/null; then
  stage "Windows build" windows scripts/build-windows.sh || exit 1
  wine_tests=ON
fi

stage "native build" native bash -c "
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETUP_WINE_TESTS=$wine_tests &&
  cmake --build build -j $jobs" || exit 1
tests "tests" build "-LE wine"
[ "$wine_tests" = OFF ] || start_wine_tests

# The sanitizer build needs no Windows half.
stage "sanitizer build" asan bash -c "
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSETUP_SANITIZE=ON &&
  cmake --build build-asan -j $jobs" || { [ -z "$wine_pid" ] || finish_wine_tests; exit 1; }
[ -z "$wine_pid" ] || finish_wine_tests
tests "sanitizer tests" build-asan "" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

exit $failed
