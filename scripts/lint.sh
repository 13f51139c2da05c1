#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The linters of every language of the project but C++ (which has
# scripts/tidy.sh), each over every file git tracks in it:
#  - JavaScript: ESLint, pinned in tools/eslint (npm ci), with its
#    tools/eslint/eslint.config.mjs;
#  - Python: Debian's flake8 with .flake8;
#  - shell: shellcheck with .shellcheckrc (every *.sh, and every file
#    without a suffix whose #! line names sh or bash);
#  - every text file: what .editorconfig asks, no trailing blanks, no tabs,
#    a final newline.
# Each runs whatever the others found; the script fails if any found
# anything.
# usage: scripts/lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
failed() { # <linter>
  echo "FAIL: $1 findings above"
  status=1
}

scripts/npm.sh tools/eslint
mapfile -t js < <(git ls-files '*.js' '*.mjs')
if timeout --kill-after=10 300 tools/eslint/node_modules/.bin/eslint --config tools/eslint/eslint.config.mjs \
  "${js[@]}"; then
  echo "eslint: ${#js[@]} files clean"
else
  failed eslint
fi

mapfile -t py < <(git ls-files '*.py')
if flake8 "${py[@]}"; then
  echo "flake8: ${#py[@]} files clean"
else
  failed flake8
fi

shell=()
shebang='^#!.*[/ ](ba)?sh$'
while IFS= read -r -d '' file; do
  name=${file##*/}
  if [[ $name == *.sh ]] || { [[ $name != *.* ]] && [ -f "$file" ] && [[ $(head -n1 "$file" | tr -d '\0') =~ $shebang ]]; }; then
    shell+=("$file")
  fi
done < <(git ls-files -z)
if shellcheck "${shell[@]}"; then
  echo "shellcheck: ${#shell[@]} files clean"
else
  failed shellcheck
fi

# Text files only (-I), the fuzzer's inputs left as they are (.editorconfig).
mapfile -t text < <(git grep -Il '' -- . ':!fuzz/corpus')
layout=0
if git grep -nIE '[[:space:]]$' -- "${text[@]}"; then
  echo "trailing blanks above"
  layout=1
fi
if git grep -nIP '\t' -- "${text[@]}"; then
  echo "tabs above"
  layout=1
fi
for file in "${text[@]}"; do
  if [ -s "$file" ] && [ -n "$(tail -c1 "$file")" ]; then
    echo "$file: no newline at the end"
    layout=1
  fi
done
if [ "$layout" = 0 ]; then
  echo "editorconfig: ${#text[@]} files clean"
else
  failed .editorconfig
fi
exit "$status"
