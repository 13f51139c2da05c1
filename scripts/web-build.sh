#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version into build-web/ with Debian's emscripten: the site
# in build-web/web/site/ (index.html and its files for any static host, and
# the self-contained fomiru.html), and the core's tests for Node. Installs
# what it needs from Debian first, and the pinned web tooling of
# web/package.json (the page's bundler among it).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t packages <scripts/packages/web.txt
scripts/deps.sh --no-install-recommends "${packages[@]}"
scripts/npm.sh web
# The "web" preset (CMakePresets.json): emscripten's toolchain, and the
# folder of Debian's Node modules for emcc's optimizer.
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
