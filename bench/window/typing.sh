#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The DOS prompt in the window under a virtual X server while someone types
# 150 keys a second at it (xdotool) for 5 seconds: the processor time the
# launcher used. Fails at 5% of one core or more.
#
#   bench/window/typing.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
# shellcheck source=bench/window/common.sh
. "$top/bench/window/common.sh"
command -v xdotool >/dev/null || { echo "typing.sh: xdotool is missing" >&2; exit 1; }
build_launcher "$top" "$build"
# Ten letters, then ten backspaces that take them back, 50 times: 1,000
# keys, every one of which changes the screen (a line that only grew would
# fill after 127 keys, and the rest would only ring the bell).
keys=$(for _ in $(seq 50); do printf 'a b c d e f g h i j '; printf 'BackSpace %.0s' $(seq 10); done)
# The keys go to the window that has the keyboard focus: the launcher's.
# shellcheck disable=SC2016
measure "$build" 5 5 "prompt in the window, typed at 150 keys a second" \
  sh -c 'xdotool search --name Vellomatic windowfocus && shift && exec xdotool key --delay 6 "$@"' \
  sh _ $keys
