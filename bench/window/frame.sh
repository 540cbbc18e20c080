#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A frame scaled and presented in a real window under a virtual X server
# (build/bench/frame_bench, Google Benchmark). Arguments after the build
# folder go to the benchmark (--benchmark_filter=..., --benchmark_repetitions=...).
#
#   bench/window/frame.sh [BUILD_DIR [BENCHMARK_ARGS...]]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
shift || true
command -v xvfb-run >/dev/null || { echo "frame.sh: xvfb-run is missing" >&2; exit 1; }
[ -x "$build/bench/frame_bench" ] || cmake --build "$build" --target frame_bench -j4
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 2048x1536x24 -noreset" "$build/bench/frame_bench" "$@"
