#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy 14 with the committed .clang-tidy over every translation
# unit of the project (the compile_commands.json of a configured build, the
# release build/ by default, of build-fuzz/ and, for web/, of build-web/ when
# they exist), in parallel.
# Any finding fails the script.
# usage: scripts/tidy.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)

# The project's own sources from a compilation database: no moc output, nothing
# from a build directory.
sources() { # <build-dir>
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" | sort -u |
    grep "^$PWD/" | grep -v -e "^$PWD/build" -e '_autogen/'
}

run() { # <build-dir>
  [ -f "$1/compile_commands.json" ] || { echo "FAIL: $1/compile_commands.json missing (configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)"; exit 1; }
  # clang-tidy's "N warnings generated." counts what the header filter and
  # the disabled checks leave out; only findings are shown.
  # The inner script's $0.. are its own arguments, expanded by bash -c.
  # shellcheck disable=SC2016
  sources "$1" | xargs -P"$(nproc)" -I{} bash -c \
    'set -o pipefail; "$0" -p "$1" --quiet "$2" 2>&1 | { grep -v "warnings\? generated\.$" || true; }' \
    "$tidy" "$1" {}
}

status=0
run "$build" || status=1
if [ -d build-fuzz ]; then
  run build-fuzz || status=1
fi
# The browser front-end compiles only with emscripten: its own sources from
# the web build, read with emscripten's target, sysroot and defines. The
# core and its tests are built natively too, and checked above.
if [ -f build-web/compile_commands.json ] && command -v em++ >/dev/null; then
  mapfile -t web_args < <(em++ --cflags | tr ' ' '\n' | sed '/^$/d; s/^/--extra-arg=/')
  # shellcheck disable=SC2016
  sources build-web | grep "^$PWD/web/" | xargs -P"$(nproc)" -I{} bash -c \
    'set -o pipefail; "$0" -p build-web --quiet "${@:1}" 2>&1 | { grep -v "warnings\? generated\.$" || true; }' \
    "$tidy" "${web_args[@]}" {} || status=1
fi
if [ $status -ne 0 ]; then
  echo "FAIL: clang-tidy findings above"
  exit 1
fi
echo "clang-tidy: no findings"
