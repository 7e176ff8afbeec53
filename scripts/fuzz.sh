#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer: the profile reader and editor, the resource-script
# reader, the script reader, machine.ini and the path resolver, each for
# SECONDS (default 60), starting from its seeds in tests/fuzz/seeds. Prints
# each target's executions; an input that fails is left in build-fuzz/ and
# the script ends with exit code 1.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/deps.sh build clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSETUP_SANITIZE=ON -DSETUP_FUZZ=ON > /dev/null
targets=(profile_fuzz rc_fuzz script_fuzz machine_fuzz path_fuzz)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

status=0
printf '%-14s %12s %10s  %s\n' target executions "per sec" result
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  log=build-fuzz/$target.log
  result=clean
  (cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "./tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "corpus/$target" "../tests/fuzz/seeds/$target") > "$log" 2>&1 ||
    { result="FAILED (see $log)"; status=1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-14s %12s %10s  %s\n' "$target" "${runs:-?}" "${rate:-?}" "$result"
done
exit "$status"
