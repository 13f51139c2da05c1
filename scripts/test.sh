#!/usr/bin/env bash
# Builds the program and every test in release, then runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh $(cat scripts/packages/build.txt scripts/packages/test.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFOMIRU_BUILD_BENCHMARKS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
