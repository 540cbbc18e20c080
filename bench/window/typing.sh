#!/usr/bin/env bash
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
text=$(printf 'abcdefghij%.0s' $(seq 100))  # 1,000 keys; the prompt's line holds
# 127, the rest ring the bell, and every one still reaches the window.
# The keys go to the window that has the keyboard focus: the launcher's.
measure "$build" 5 5 "prompt in the window, typed at 150 keys a second" \
  sh -c 'xdotool search --name Vellomatic windowfocus && exec xdotool type --delay 7 "$1"' sh "$text"
