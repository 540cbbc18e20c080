#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the DOS prompt in the window under a virtual X server, lets it idle
# for 20 seconds and measures the processor time the launcher used and its
# peak memory: on SDL's X11 driver, then on its dummy driver, and beside
# them a PC emulator's window at its own DOS prompt (DOSBox, Debian package
# dosbox, when installed). Fails when the launcher uses 0.1% of one core or
# more on either driver.
#
#   bench/window/idle.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
# shellcheck source=bench/window/common.sh
. "$top/bench/window/common.sh"
build_launcher "$top" "$build"
status=0
SDL_VIDEODRIVER=x11 measure "$build" 20 0.1 "idle prompt in the window (x11)" sleep 20 || status=1
SDL_VIDEODRIVER=dummy measure "$build" 20 0.1 "idle prompt in the window (dummy)" sleep 20 || status=1
if command -v dosbox >/dev/null; then
  UNDER_TEST=dosbox measure "$build" 20 100 "dosbox idle at its prompt (x11)" sleep 20 || true
fi
exit $status
