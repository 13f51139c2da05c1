#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the project's own C++ and JavaScript files (every tracked .h,
# .cpp, .js and .mjs) are as clang-format 14 writes them with the committed
# .clang-format, which has a section for each language.
# usage: scripts/check-format.sh          fails on any difference
#        scripts/check-format.sh --report tells how far the tree is, never fails
#        scripts/check-format.sh --fix    rewrites the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.js' '*.mjs')

case "${1:-}" in
--fix)
  "$format" -i "${files[@]}"
  exit 0
  ;;
--report)
  differ=()
  for f in "${files[@]}"; do
    "$format" --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
  done
  echo "clang-format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (not enforced)${differ:+: ${differ[*]}}"
  exit 0
  ;;
esac
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "FAIL: the files above differ from .clang-format; scripts/check-format.sh --fix rewrites them"
  exit 1
fi
echo "clang-format: all ${#files[@]} files as .clang-format writes them"
