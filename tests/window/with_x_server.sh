#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command against a virtual X server of its own, with DISPLAY set to
# it. Xvfb picks a free display number itself (-displayfd), so that runs in
# parallel never race for one. Exits 77, which CTest counts as skipped, with
# a message when no server can start. The server does not reset when its
# last client leaves (each test opens and closes a connection of its own),
# since it refuses connections while it resets.
#
#   with_x_server.sh COMMAND [ARGS...]
#
# X_SCREEN, when set, is the screen's size and depth (default 2048x1536x24).
set -u
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb (Debian package xvfb)"; exit 77; }
dir=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${X_SCREEN:-2048x1536x24}" -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
# The server writes its display number once it takes connections; when it
# fails to start the pipe closes without one.
display=
read -r -t 30 display <"$dir/display" || true
if [ -z "$display" ]; then
  echo "skipped: the virtual X server did not start:"
  cat "$dir/log"
  exit 77
fi
DISPLAY=":$display" "$@"
