#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages named on the command line that are not installed yet.
# --no-install-recommends first: only what they depend on (the web build's
# browser and compiler would otherwise bring a desktop's worth of extras).
set -euo pipefail
extra=()
if [ "${1:-}" = --no-install-recommends ]; then
  extra=(--no-install-recommends)
  shift
fi
missing=()
for pkg in "$@"; do
  # A blank line of a package list.
  [ -n "$pkg" ] || continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${extra[@]}" "${missing[@]}"
