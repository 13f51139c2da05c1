#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version and runs its tests: the core's Qt-free tests under
# Node through CTest, then the browser tests in headless Chromium (the served
# site and fomiru.html from file://) with the pinned puppeteer-core. Each
# step is bounded in time; the browser tests end every server and browser
# they start, and whatever is left of them goes with their process group.
set -euo pipefail
cd "$(dirname "$0")/.."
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
setsid timeout --kill-after=10 600 node --test --test-concurrency=1 worksheet.test.mjs site.test.mjs accessibility.test.mjs look.test.mjs media.test.mjs &
runner=$!
status=0
wait "$runner" || status=$?
runner=""
exit "$status"
