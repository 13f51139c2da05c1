#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the project's git pre-commit hook (scripts/git-hooks/pre-commit)
# in this checkout, with the tools it runs; configuring with
# -DFOMIRU_GIT_HOOKS=ON does the same. The hook checks the files a commit
# stages, as they are staged: clang-format for C++ and JavaScript, ESLint
# (once scripts/lint.sh has installed it), flake8 and shellcheck. It stops
# the commit when one fails and never rewrites a file; `git commit
# --no-verify` skips it.
# usage: scripts/install-hooks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang-format-14 flake8 shellcheck
hooks=$(git rev-parse --git-path hooks)
mkdir -p "$hooks"
cp scripts/git-hooks/pre-commit "$hooks/pre-commit"
chmod +x "$hooks/pre-commit"
echo "installed $hooks/pre-commit"
