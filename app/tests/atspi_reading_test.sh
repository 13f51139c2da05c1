#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: atspi_reading_test.sh <fomiru_atspi_driver> <atspi_reading_test.py>
#
# Reads the window as a screen reader would. The window runs on an X server
# and a D-Bus session bus of its own; the session bus starts the
# accessibility bus and its registry when Qt asks for them, and stops them
# when it ends. A time limit over all of it keeps a stuck bus, server or
# window from holding up the test run.
set -euo pipefail

if [ "${FOMIRU_ATSPI_SESSION:-}" != 1 ]; then
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
  # The buses' sockets go here rather than into the machine's own runtime
  # folder, and are gone with it.
  chmod 700 "$runtime"
  status=0
  env -u AT_SPI_BUS_ADDRESS -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
    FOMIRU_ATSPI_SESSION=1 XDG_RUNTIME_DIR="$runtime" \
    timeout -k 10 150 dbus-run-session -- bash "$(readlink -f "$0")" "$@" || status=$?
  [ "$status" -eq 124 ] && echo "atspi_reading_test: timed out" >&2
  exit "$status"
fi

driver=$1
reader=$2
work=$(mktemp -d -p "$XDG_RUNTIME_DIR")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# The server picks a free display itself, so that tests running side by
# side never share one, and tells its number on descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$driver" 120 >"$work/driver.out" 2>"$work/driver.err" &
driver_pid=$!
pids+=("$driver_pid")
for _ in $(seq 300); do
  grep -qx ready "$work/driver.out" && break
  kill -0 "$driver_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -qx ready "$work/driver.out"; then
  echo "the window did not get ready:" >&2
  cat "$work/driver.err" >&2
  exit 1
fi

# Debian's interpreter, the one python3-pyatspi is installed for, whatever
# else comes first on the path; the reading it shares with the page's test
# beside the table it reads against.
status=0
PYTHONPATH="$(dirname "$(readlink -f "$reader")")/../../testsupport" /usr/bin/python3 "$reader" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- the window's messages:" >&2
  cat "$work/driver.err" >&2
fi
exit "$status"
