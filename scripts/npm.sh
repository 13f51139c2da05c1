#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the pinned npm packages of a folder from its lockfile (npm ci),
# bounded in time. Debian's npm is installed first where no npm is on the
# PATH (a Node.js of the machine's own may bring its own npm, which Debian's
# package would conflict with).
# usage: scripts/npm.sh <folder>
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v npm >/dev/null; then
  "$here/scripts/deps.sh" --no-install-recommends npm
fi
cd "$1"
timeout --kill-after=10 300 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
