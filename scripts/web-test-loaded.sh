#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web tests as a verdict on a busy machine: scripts/web-test.sh (the
# build, the core's and the page's checks under Node, the browser tests in
# every engine) RUNS times in a row (10 by default), with one busy process
# on every core the whole time, started here and ended with the script. It
# stops at the first failing run; each run's wall time is printed.
# FOMIRU_ENGINES chooses the engines, as for scripts/web-test.sh.
# usage: scripts/web-test-loaded.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [RUNS]" >&2
  exit 2
fi
load=()
end_load() {
  for busy in "${load[@]}"; do
    kill "$busy" 2>/dev/null || true
  done
}
trap end_load EXIT
cores=$(nproc)
for _ in $(seq "$cores"); do
  sh -c 'while :; do :; done' &
  load+=("$!")
done
times=""
for run in $(seq "$runs"); do
  start=$SECONDS
  echo "=== run $run of $runs, $cores busy processes beside it"
  if ! scripts/web-test.sh; then
    echo "=== run $run of $runs failed; wall times of the runs before: ${times:-none}"
    exit 1
  fi
  times+="${times:+, }$((SECONDS - start)) s"
done
echo "=== $runs runs passed under load; wall times: $times"
