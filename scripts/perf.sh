#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds in release and prints the performance table (Markdown), each figure
# next to its reference or goal: start-up time and peak memory against a
# reference window, both started alternately on a real X server (Xvfb);
# then the benchmarks of fomiru_bench; then the web build's figures in
# headless Chromium (web/tests/browser/perf.mjs). Exits with 1 when a figure
# misses its goal. Not part of scripts/test.sh: timings are no tests.
# usage: scripts/perf.sh [rounds]   (rounds of start-ups, 11 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
# Of scripts/packages/test.txt, what the measurement needs.
mapfile -t packages <scripts/packages/build.txt
scripts/deps.sh "${packages[@]}" xvfb xauth python3
cmake --preset release >/dev/null
cmake --build --preset release --target fomiru_bench fomiru_startup_probe fomiru_practice_startup_probe fomiru_reference_window -j"$(nproc)" >/dev/null
scripts/web-build.sh >/dev/null
web_figures=$(mktemp)
trap 'rm -f "$web_figures"' EXIT
(
  cd web/tests/browser
  timeout --kill-after=10 600 node perf.mjs "${1:-11}"
) >"$web_figures"
xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" python3 scripts/perf.py build/bench "${1:-11}" "$web_figures"
