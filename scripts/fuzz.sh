#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer: the profile reader and editor, the resource-script
# reader, the script reader, machine.ini and the path resolver, each for
# SECONDS (default 60). The layer's libraries are instrumented with the
# targets, so the edges counted are those of the code under test. Each target
# starts from its seeds (tests/fuzz/seeds) and its corpus (tests/fuzz/corpus);
# afterwards the corpus becomes the fewest inputs that reach every edge that
# the seeds, the corpus and the run's finds reach, the seeds aside (libFuzzer's
# -merge=1, edges alone counted), so that it grows with what the fuzzer finds
# and stays small. Prints each target's executions, their
# rate, and the edges reached when the run started and when it ended; an input
# that fails is left in build-fuzz/ and the script ends with exit code 1.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/deps.sh build clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSETUP_SANITIZE=ON -DSETUP_FUZZ=ON > /dev/null
targets=(profile_fuzz rc_fuzz script_fuzz machine_fuzz path_fuzz)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}" > /dev/null

# The edges (libFuzzer's "cov:") of the log's last status line of a kind.
edges() { sed -n "s/.*$1.* cov: \([0-9]*\) .*/\1/p" "$2" | tail -1; }

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
printf '%-14s %12s %10s %14s %7s %8s  %s\n' target executions "per sec" "edges at start" edges \
  "corpus" result
for target in "${targets[@]}"; do
  work=build-fuzz/corpus/$target
  kept=tests/fuzz/corpus/$target
  rm -rf "$work"
  mkdir -p "$work" "$kept"
  log=build-fuzz/$target.log
  result=clean
  (cd build-fuzz && "./tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "corpus/$target" "../$kept" \
    "../tests/fuzz/seeds/$target") > "$log" 2>&1 || { result="FAILED (see $log)"; status=1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  merged=build-fuzz/merged/$target
  rm -rf "$merged"
  mkdir -p "$merged"
  if "build-fuzz/tests/fuzz/$target" -merge=1 -use_counters=0 "$merged" "tests/fuzz/seeds/$target" "$kept" "$work" \
    > "build-fuzz/$target.merge.log" 2>&1; then
    # The seeds stay under their own names: the merge names inputs by their SHA-1.
    for seed in "tests/fuzz/seeds/$target"/*; do
      rm -f "$merged/$(sha1sum < "$seed" | cut -c1-40)"
    done
    rm -rf "$kept"
    mv "$merged" "$kept"
  else
    result="$result, merge FAILED (see build-fuzz/$target.merge.log)"
    status=1
  fi
  printf '%-14s %12s %10s %14s %7s %8s  %s\n' "$target" "${runs:-?}" "${rate:-?}" \
    "$(edges INITED "$log")" "$(edges DONE "$log")" "$(ls "$kept" | wc -l)" "$result"
done
exit "$status"
