#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the worksheet's libFuzzer target with clang in build-fuzz/ (the
# "fuzz" preset: the worksheet library, the shared oracle and the fuzzer,
# no Qt) and runs it for a bounded time on a copy of fuzz/corpus, so the
# committed corpus is left as it is. A crash, a sanitizer report or a broken invariant fails the
# script; the input that did it is kept in build-fuzz/artifacts/ and can be
# replayed with `build-fuzz/worksheet_fuzzer <file>`.
# usage: scripts/fuzz.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
mkdir -p build-fuzz/artifacts
log=build-fuzz/fuzz.log
echo "Fuzzing the worksheet for ${seconds} s (log: $log)"
if ! build-fuzz/worksheet_fuzzer -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -dict=fuzz/worksheet.dict -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ \
      "$work" >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "FAIL: the worksheet fuzzer found a crash or a broken invariant (input in build-fuzz/artifacts/)"
  exit 1
fi
grep -E '^#[0-9]+.*DONE|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log"
