#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package with `cpack -G DEB` into a temporary directory and
# checks its control fields (dpkg-deb -f), its file list (dpkg-deb -c), and
# that the command of each desktop entry (fomiru's and fomiru れんしゅう's) is
# a packaged program and starts.
# usage: check-deb.sh <cpack> <build-dir> <version> <installed-files.txt>
set -euo pipefail
cpack=$1 build=$2 version=$3 expected=$4

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The project's CPack configuration, with one change: cpack installs the
# packaging folder of the build tree, which holds every install rule of the
# project, instead of the whole tree. Its preinstall step then builds only what
# the package holds (target fomiru_package_contents) rather than every target,
# tests included, of a tree that other work may have left half-built. The
# install test checks that the whole tree installs exactly the same files.
cat >"$tmp/CPackConfig.cmake" <<EOF
include("$build/CPackConfig.cmake")
set(CPACK_INSTALL_CMAKE_PROJECTS "$build/packaging;fomiru;ALL;/")
EOF
if ! "$cpack" -G DEB --config "$tmp/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"; exit 1
fi
arch=$(dpkg --print-architecture)
deb=$tmp/out/fomiru_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  cat "$tmp/cpack.log"; echo "FAIL: $deb was not made"; ls -la "$tmp/out"; exit 1
fi

fail=0
check() { # <what> <condition...>
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}

# --- Control fields --------------------------------------------------------
dpkg-deb -I "$deb" control
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is fomiru" [ "$(field Package)" = fomiru ]
check "Version is $version" [ "$(field Version)" = "$version" ]
check "Architecture is $arch" [ "$(field Architecture)" = "$arch" ]
check "Section is education" [ "$(field Section)" = education ]
check "Priority is optional" [ "$(field Priority)" = optional ]
check "Maintainer is set" [ -n "$(field Maintainer)" ]
check "Homepage is https" grep -q '^https://' <<<"$(field Homepage)"
check "Description has a synopsis" [ -n "$(field Description | head -n1)" ]
check "Description has an extended part" [ "$(field Description | wc -l)" -gt 1 ]
check "Installed-Size is set" grep -Eq '^[1-9][0-9]*$' <<<"$(field Installed-Size)"

# Depends, one relation per line, "name" or "name (op version)".
field Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//' | sed '/^$/d' >"$tmp/depends"
depends_on() { cut -d' ' -f1 "$tmp/depends" | grep -Fqx "$1"; }
for pkg in libqt6widgets6 libqt6core6 libc6 libstdc++6 fonts-ipafont-gothic qt6-translations-l10n; do
  check "Depends on $pkg" depends_on "$pkg"
done
# libqt6gui6 (which on Debian also holds the xcb platform plugin) is named by
# dpkg-shlibdeps once the binary calls into QtGui itself; either way
# libqt6widgets6 pulls it in.
gui_through_widgets() {
  apt-cache depends libqt6widgets6 </dev/null | grep -Eq '^ *Depends: libqt6gui6$'
}
check "Depends on libqt6gui6, itself or through libqt6widgets6" \
  eval 'depends_on libqt6gui6 || gui_through_widgets'
# Every relation names a package that apt on this machine knows.
known_package() { apt-cache show --no-all-versions "$1" >/dev/null 2>&1 </dev/null; }
mapfile -t names < <(cut -d' ' -f1 "$tmp/depends")
for name in "${names[@]}"; do
  check "dependency $name is a package apt knows" known_package "$name"
done

# --- File list -------------------------------------------------------------
dpkg-deb -c "$deb" >"$tmp/contents"
cat "$tmp/contents"
# Regular files: exactly the expected list under /usr.
awk '$1 ~ /^-/ {print $6}' "$tmp/contents" | sed 's|^\./usr/||' | LC_ALL=C sort >"$tmp/files"
LC_ALL=C sort "$expected" >"$tmp/expected"
if diff -u "$tmp/expected" "$tmp/files"; then
  echo "ok: file list is the expected one"
else
  echo "FAIL: file list differs from $expected (- expected, + packaged)"; fail=1
fi
check "nothing outside /usr" [ -z "$(awk '{print $6}' "$tmp/contents" | grep -Ev '^\./(usr(/.*)?)?$')" ]
check "no symlinks or special files" [ -z "$(awk '$1 !~ /^[-d]/' "$tmp/contents")" ]
check "everything owned by root" [ -z "$(awk '$2 != "root/root"' "$tmp/contents")" ]
check "directories are 0755" [ -z "$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$tmp/contents")" ]
programs=(fomiru fomiru-renshuu)
for name in "${programs[@]}"; do
  check "/usr/bin/$name is 0755" grep -Eq "^-rwxr-xr-x .* \./usr/bin/$name\$" "$tmp/contents"
done
check "data files are 0644" [ -z "$(awk '$1 ~ /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--"' "$tmp/contents")" ]

dpkg-deb -x "$deb" "$tmp/root"
# --- Licence and changelog -------------------------------------------------
doc=$tmp/root/usr/share/doc/fomiru
copyright_is_mit() {
  head -n1 "$doc/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" &&
    grep -qx "License: MIT" "$doc/copyright"
}
check "copyright is machine-readable and MIT" copyright_is_mit
changelog_is_plain_gzip() {
  gzip -t "$doc/changelog.gz" && [ "$(od -An -tu4 -j4 -N4 "$doc/changelog.gz" | tr -d " ")" = 0 ]
}
check "changelog.gz is gzip without a name or time" changelog_is_plain_gzip
changelog_names_version() { zcat "$doc/changelog.gz" | head -n1 | grep -q "^fomiru ($version) "; }
check "changelog.gz names version $version" changelog_names_version

# --- Each desktop entry starts its packaged program ------------------------
# The entry of each program, its name in the menu, and the window class the
# program gives its windows (the executable's name).
entries=(
  "io.github.fomiru.Fomiru fomiru ふぉみる"
  "io.github.fomiru.Fomiru.Renshuu fomiru-renshuu ふぉみる れんしゅう"
)
for entry in "${entries[@]}"; do
  read -r id name menu <<<"$entry"
  desktop=$tmp/root/usr/share/applications/$id.desktop
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  command=${exec_line%% *}
  check "$id: Exec is the installed $name" grep -Eqx "$name|/usr/bin/$name" <<<"$command"
  check "$id: Name[ja] is $menu" grep -Fqx "Name[ja]=$menu" "$desktop"
  check "$id: StartupWMClass is $name" grep -Fqx "StartupWMClass=$name" "$desktop"
  check "$id: Icon is the packaged icon" grep -Fqx "Icon=io.github.fomiru.Fomiru" "$desktop"
  program=$tmp/root/usr/bin/$(basename "$command")
  check "$name is stripped" grep -q ', stripped' <<<"$(file -b "$program")"
  check "$name's libraries are all found" [ -z "$(ldd "$program" | grep 'not found' || true)" ]
  # The program ends only through its own 終了 button, so it must still be
  # running when the timeout stops it (exit status 124).
  status=0
  QT_QPA_PLATFORM=offscreen timeout -k 5 3 "$program" >"$tmp/run.log" 2>&1 || status=$?
  check "$name starts and keeps running (status $status)" [ $status -eq 124 ]
  [ $status -eq 124 ] || cat "$tmp/run.log"
done

if [ $fail -eq 0 ]; then echo "Debian package OK"; fi
exit $fail
