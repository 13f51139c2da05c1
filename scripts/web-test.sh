#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version and runs its tests: under Node through CTest the
# core's Qt-free tests and the page's own checks (web/tests/page/: the page's
# side of its contract with the module, in a DOM under Node, seconds), then
# the browser tests (web/tests/browser/, against the served site and
# fomiru.html from file://) with the pinned puppeteer-core and
# selenium-webdriver, once per engine: headless Chromium, headless Firefox
# ESR, and WebKit's MiniBrowser on an Xvfb the tests start. An engine runs
# its files in the order below, the cheap ones that name a fault first, and
# stops at its first failing file; every engine runs even when one fails,
# and the script fails then. Each file is bounded in time; the browser tests
# end every server, browser and X server they start, and whatever is left
# of them goes with their process group. FOMIRU_ENGINES=chromium,firefox,webkit
# (the default) chooses the engines.
#
# The random pupil of the demonstration (random.test.mjs) runs 1500 actions
# on each of its two seeds in Chromium and 300 on one seed in Firefox and
# WebKit, the practice's (practice-random.test.mjs) 600 on one seed in
# Chromium and 200 in Firefox and WebKit; --random-actions N runs N on each
# seed of both in every engine, FOMIRU_RANDOM_SEED=S one seed.
set -euo pipefail
cd "$(dirname "$0")/.."
file_limit=300
random_limit=600
while [ $# -gt 0 ]; do
  case "$1" in
    --random-actions)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "usage: $0 [--random-actions N]" >&2; exit 2; }
      export FOMIRU_RANDOM_ACTIONS="$2"
      # Chromium's two seeds at about 45 ms an action, Firefox's one at
      # about 110 ms, with room.
      random_limit=$((600 + $2 / 4))
      shift 2
      ;;
    *)
      echo "usage: $0 [--random-actions N]" >&2
      exit 2
      ;;
  esac
done
scripts/web-build.sh
mapfile -t test_packages <scripts/packages/web-test.txt
scripts/deps.sh --no-install-recommends "${test_packages[@]}"
timeout --kill-after=10 600 ctest --preset web -j"$(nproc)"

cd web/tests/browser
# The element table and the geometry against the layout tables, a press
# reaching each control, then the worksheet, then the rest, the random
# pupils last.
order=(geometry controls worksheet fieldtext ime accessibility look media site worker update practice random
  practice-random)
for file in ./*.test.mjs; do
  name=$(basename "$file" .test.mjs)
  if [[ " ${order[*]} " != *" $name "* ]]; then
    echo "FAIL: $file has no place in the browser tests' order (scripts/web-test.sh)"
    exit 1
  fi
done
runner=""
end_runner() {
  if [ -n "$runner" ]; then
    kill -- -"$runner" 2>/dev/null || true
  fi
}
trap end_runner EXIT
status=0
times=""
engines=${FOMIRU_ENGINES:-chromium,firefox,webkit}
for engine in ${engines//,/ }; do
  start=$SECONDS
  echo "=== browser tests in $engine"
  for name in "${order[@]}"; do
    limit=$file_limit
    [[ "$name" = random || "$name" = practice-random ]] && limit=$random_limit
    echo "--- $engine: $name.test.mjs"
    # A process group of its own, so the trap can end whatever it started.
    FOMIRU_ENGINES=$engine setsid timeout --kill-after=10 "$limit" \
      node --test --test-reporter=spec "./$name.test.mjs" &
    runner=$!
    if ! wait "$runner"; then
      runner=""
      status=1
      echo "=== browser tests in $engine: stopped at $name.test.mjs, its first failing file"
      break
    fi
    runner=""
  done
  times+="${times:+, }$engine $((SECONDS - start)) s"
done
echo "=== browser tests' wall times: $times"
exit "$status"
