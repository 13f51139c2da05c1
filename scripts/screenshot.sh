#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renews docs/screenshot.png: the finished 88.88 x 0.888 worksheet with its
# decimal-point arrows, taken from a real X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t packages < <(cat scripts/packages/build.txt scripts/packages/test.txt)
scripts/deps.sh "${packages[@]}"
cmake --preset release
cmake --build --preset release --target fomiru_screenshot -j"$(nproc)"
xvfb-run -a -s "-screen 0 1280x800x24" build/app/tools/fomiru_screenshot docs/screenshot.png
echo "docs/screenshot.png"
