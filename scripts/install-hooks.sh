#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a git pre-commit hook in this checkout that runs clang-format 14
# on the C++ files a commit stages, as they are staged, and stops the commit
# when one differs from .clang-format (the test command would fail on it).
# It only checks: a file staged in part is never rewritten behind your back.
# `git commit --no-verify` skips it.
# usage: scripts/install-hooks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang-format-14
hooks=$(git rev-parse --git-path hooks)
mkdir -p "$hooks"
cat >"$hooks/pre-commit" <<'HOOK'
#!/usr/bin/env bash
# Installed by scripts/install-hooks.sh.
set -euo pipefail
format=$(command -v clang-format-14 || command -v clang-format)
differ=()
while IFS= read -r -d '' file; do
  if ! git show ":$file" | "$format" --assume-filename="$file" --dry-run --Werror >/dev/null 2>&1; then
    differ+=("$file")
  fi
done < <(git diff --cached --name-only --diff-filter=ACMR -z -- '*.h' '*.cpp')
if [ "${#differ[@]}" -gt 0 ]; then
  echo "pre-commit: not as .clang-format writes them: ${differ[*]}" >&2
  echo "pre-commit: scripts/check-format.sh --fix rewrites them; stage the result and commit again" >&2
  exit 1
fi
HOOK
chmod +x "$hooks/pre-commit"
echo "installed $hooks/pre-commit"
