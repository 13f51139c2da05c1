#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's test command (and so .ci/run's). In this order, each part
# failing the script:
#  1. deps: the Debian packages the builds and the checks need;
#  2. release: the "release" preset (CMakePresets.json) in build/, warnings
#     in the project's code as errors, then every test (the layer rule of
#     docs/ARCHITECTURE.md among them, scripts/check-layers.py);
#  3. sanitizers: the "asan" preset in build-asan/, every target with ASan
#     and UBSan, then every test again (cmake/FomiruSanitize.cmake, leak
#     suppressions in cmake/lsan.supp);
#  4. fuzz: the worksheet's libFuzzer target for FOMIRU_FUZZ_SECONDS (60) on
#     a copy of fuzz/corpus (scripts/fuzz.sh);
#  5. web: the web version built with emscripten in build-web/, its core
#     tests under Node and its browser tests in Chromium, Firefox ESR and
#     WebKit (scripts/web-test.sh);
#  6. code health: clang-format over the C++ and the JavaScript
#     (scripts/check-format.sh), clang-tidy (scripts/tidy.sh), ESLint,
#     flake8, shellcheck and .editorconfig's rules (scripts/lint.sh), and the
#     licence line of every source file (scripts/check-spdx.py).
# Switches: FOMIRU_CHECK_FORMAT=0 only reports a formatting difference
# instead of failing; FOMIRU_TIDY=0 skips clang-tidy (several CPU minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
check_format=${FOMIRU_CHECK_FORMAT:-1}
tidy=${FOMIRU_TIDY:-1}
fuzz_seconds=${FOMIRU_FUZZ_SECONDS:-60}

deps() {
  local packages
  mapfile -t packages < <(cat scripts/packages/build.txt scripts/packages/test.txt)
  scripts/deps.sh "${packages[@]}"
}

release() {
  cmake --preset release
  cmake --build --preset release -j"$jobs"
  ctest --preset release -j"$jobs"
}

sanitizers() {
  # Warnings are the release build's gate; with the sanitizers GCC warns
  # of things that are not there (-Wmaybe-uninitialized), so not as errors.
  cmake --preset asan
  cmake --build --preset asan -j"$jobs"
  # The options are on every Qt test already; exported here for the tests
  # that run a script (packaging) and start the program from it.
  (
    set -a
    # Written by the asan configure, so not there for shellcheck to follow.
    # shellcheck source=/dev/null
    . build-asan/sanitizer-env.sh
    ctest --preset asan -j"$jobs"
  )
}

fuzz() {
  scripts/fuzz.sh "$fuzz_seconds"
}

web() {
  scripts/web-test.sh
}

code_health() {
  if [ "$check_format" = 1 ]; then
    scripts/check-format.sh
  else
    scripts/check-format.sh --report
  fi
  if [ "$tidy" = 1 ]; then
    scripts/tidy.sh build
  fi
  scripts/lint.sh
  scripts/check-spdx.py
}

times=""
part() { # <name>: runs the function of that name and tells its wall time
  local start=$SECONDS
  echo "=== $1"
  "$1"
  echo "=== $1 done in $((SECONDS - start)) s"
  times+="${times:+, }$1 $((SECONDS - start)) s"
}

part deps
part release
part sanitizers
part fuzz
part web
part code_health
echo "=== wall times: $times"
