#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree with `cmake --install` into a temporary root (prefix
# /usr) and checks the result: exactly the expected files, a valid desktop
# entry and a metainfo tree that appstreamcli accepts (desktop entry and icon
# found under the same id).
# usage: check-install.sh <cmake> <build-dir> <installed-files.txt>
set -euo pipefail
cmake=$1 build=$2 expected=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" \
  || { cat "$tmp/install.log"; exit 1; }

fail=0
(cd "$root/usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/actual"
LC_ALL=C sort "$expected" >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/actual"; then
  echo "FAIL: installed files differ from $expected (- expected, + installed)"
  fail=1
fi
if [ "$(find "$root" -mindepth 1 -maxdepth 1)" != "$root/usr" ]; then
  echo "FAIL: files installed outside the prefix:"; find "$root" -mindepth 1 -maxdepth 1
  fail=1
fi

for name in fomiru fomiru-renshuu; do
  if [ ! -x "$root/usr/bin/$name" ]; then
    echo "FAIL: /usr/bin/$name is not an executable"; fail=1
  fi
done

for f in "$root"/usr/share/applications/*.desktop; do
  if ! out=$(desktop-file-validate "$f" 2>&1) || [ -n "$out" ]; then
    echo "FAIL: desktop-file-validate $f"; echo "$out"; fail=1
  fi
done

# validate-tree checks the metainfo against the installed desktop entry.
if ! appstreamcli validate-tree --no-net --strict "$root/usr"; then
  echo "FAIL: appstreamcli validate-tree"; fail=1
fi

# Each PNG is a PNG of its directory's size.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/*.png; do
  size=${png%/apps/*}; size=${size##*/}
  info=$(file -b "$png")
  case $info in
    "PNG image data, ${size%x*} x ${size#*x}, "*) ;;
    *) echo "FAIL: $png: $info"; fail=1 ;;
  esac
done

[ $fail -eq 0 ] && echo "install tree OK"
exit $fail
