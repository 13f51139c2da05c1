#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version into build-web/ with Debian's emscripten: the site
# in build-web/web/site/ (index.html and its files for any static host, and
# the self-contained fomiru.html), and the core's tests for Node. Installs
# what it needs from Debian first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --no-install-recommends $(cat scripts/packages/web.txt)
# emcc's optimizer needs Debian's acorn, in a folder the installed Node does
# not search by itself.
acorn=$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')
export NODE_PATH
NODE_PATH=$(dirname "$(dirname "$acorn")")
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DFOMIRU_WERROR=ON >/dev/null
cmake --build build-web -j"$(nproc)"
