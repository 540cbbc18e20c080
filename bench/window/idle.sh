#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the DOS prompt in the window under a virtual X server, lets it idle
# for 5 seconds and measures the processor time the launcher used. Fails when
# that is 1% of one core or more.
#
#   bench/window/idle.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
# shellcheck source=bench/window/common.sh
. "$top/bench/window/common.sh"
build_launcher "$top" "$build"
measure "$build" 5 1 "idle prompt in the window" sleep 5
