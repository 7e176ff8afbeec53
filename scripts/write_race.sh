#!/usr/bin/env bash
# Races installations against another process that exchanges the data
# directory, c:\iscii_plugin_data, with a link to a folder outside the machine
# in a loop (bench/exchange_loop, renameat2 RENAME_EXCHANGE). For each of
# INSTALLATIONS demo installations (default 300) on a fresh demo machine it
# counts the copies into the data directory that got through and those that
# failed, and looks for anything written outside the machine; it prints the
# totals, and names every run that wrote outside. Exit code 1 when one did.
#   scripts/write_race.sh [INSTALLATIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}

scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j 2 --target setup exchange_loop > /dev/null

work=$PWD/build/write-race
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
outside=$work/outside
# The demo run up to the installation: the program then waits at the box
# that ends it, and the script ending there ends the run (exit code 124).
sed '/^# The installation runs/q' samples/demo.script > "$work/install.script"

loop=
trap '[ -n "$loop" ] && kill "$loop" 2> /dev/null; true' EXIT
copied=0 failed=0 exchanges=0 leaked_runs=0 leaked_files=0
start=$(date +%s)
for ((run = 1; run <= runs; ++run)); do
  samples/make_demo_prefix.sh "$prefix" build/setup
  rm -rf "$outside" "$work/transcript.txt"
  mkdir -p "$outside" "$prefix/drive_c/iscii_plugin_data"
  ln -s "$outside" "$prefix/drive_c/iscii_plugin_swap"
  build/bench/exchange_loop "$prefix/drive_c/iscii_plugin_data" \
    "$prefix/drive_c/iscii_plugin_swap" > "$work/exchanges.txt" &
  loop=$!
  code=0
  SETUP_PREFIX=$prefix SETUP_UI=headless SETUP_SCRIPT=$work/install.script \
    SETUP_TRANSCRIPT=$work/transcript.txt timeout 60 "$prefix/drive_d/SETUP/Setup.EXE" \
    > /dev/null 2>&1 || code=$?
  kill -TERM "$loop"
  wait "$loop" || true
  loop=
  exchanges=$((exchanges + $(cat "$work/exchanges.txt")))
  if [ "$code" != 124 ]; then
    echo "run $run: exit code $code, where 124 was expected (see $work)" >&2
    exit 1
  fi
  copied=$((copied + $(grep -c '^copy .*iscii_plugin_data.* ok$' "$work/transcript.txt" || true)))
  failed=$((failed + $(grep -c '^copy .*iscii_plugin_data.* failed$' "$work/transcript.txt" || true)))
  found=$(find "$outside" -mindepth 1 | wc -l)
  if [ "$found" -gt 0 ]; then
    leaked_runs=$((leaked_runs + 1))
    leaked_files=$((leaked_files + found))
    echo "run $run wrote outside the machine: $(cd "$outside" && find . -mindepth 1 | tr '\n' ' ')"
  fi
done

echo "installations                         $runs"
echo "exchanges of the data directory       $exchanges"
echo "copies into it that got through       $copied"
echo "copies into it that failed            $failed"
echo "installations that wrote outside      $leaked_runs"
echo "files written outside                 $leaked_files"
echo "time                                  $(($(date +%s) - start)) s"
[ "$leaked_runs" -eq 0 ]
