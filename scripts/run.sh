#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program through the release preset (CMakePresets.json, in
# build/) and starts it; the preset's other targets are left unbuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t packages <scripts/packages/build.txt
scripts/deps.sh "${packages[@]}"
cmake --preset release
cmake --build --preset release --target fomiru -j"$(nproc)"
exec build/app/fomiru
