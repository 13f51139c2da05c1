#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version and runs its tests: the core's Qt-free tests under
# Node through CTest, then the browser tests in headless Chromium (the served
# site and fomiru.html from file://) with the pinned puppeteer-core. Each
# step is bounded in time; the browser tests end every server and browser
# they start, and whatever is left of them goes with their process group.
#
# The random pupil (random.test.mjs) runs 1500 actions on each of its two
# seeds; --random-actions N runs N on each, FOMIRU_RANDOM_SEED=S one seed.
set -euo pipefail
cd "$(dirname "$0")/.."
browser_limit=600
while [ $# -gt 0 ]; do
  case "$1" in
    --random-actions)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "usage: $0 [--random-actions N]" >&2; exit 2; }
      export FOMIRU_RANDOM_ACTIONS="$2"
      # Two seeds at about 35 ms an action, with room.
      browser_limit=$((600 + $2 / 4))
      shift 2
      ;;
    *)
      echo "usage: $0 [--random-actions N]" >&2
      exit 2
      ;;
  esac
done
scripts/web-build.sh
timeout --kill-after=10 600 ctest --preset web -j"$(nproc)"

cd web/tests/browser
timeout --kill-after=10 300 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
runner=""
end_runner() {
  if [ -n "$runner" ]; then
    kill -- -"$runner" 2>/dev/null || true
  fi
}
trap end_runner EXIT
# A process group of its own, so the trap can end whatever it started.
setsid timeout --kill-after=10 "$browser_limit" node --test --test-concurrency=1 worksheet.test.mjs site.test.mjs \
  fieldtext.test.mjs worker.test.mjs random.test.mjs &
runner=$!
status=0
wait "$runner" || status=$?
runner=""
exit "$status"
