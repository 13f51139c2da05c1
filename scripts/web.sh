#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web version and serves it on http://127.0.0.1:8080/ (the
# loopback address only) until Ctrl+C. The folder it serves,
# build-web/web/site/, can be copied as it is to any static web host;
# build-web/web/site/fomiru.html alone opens from a USB stick (file://).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
site=build-web/web/site
echo "fomiru: http://127.0.0.1:8080/  (files in $site/, one-file versions $site/fomiru.html and $site/fomiru-renshuu.html)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$site"
