#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program in release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t packages <scripts/packages/build.txt
scripts/deps.sh "${packages[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target fomiru -j"$(nproc)"
exec build/app/fomiru
