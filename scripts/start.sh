#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the release of every program (the
# launcher first, then vellomatic-convert and vellomatic-print, so that
# `cmake --install build` works after it) and starts the launcher with the
# given arguments (none: the page-composition program in this folder).
# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the build's jobs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" -j "$jobs" --target vellomatic
cmake --build "$top/build" -j "$jobs" --target vellomatic-convert vellomatic-print
exec "$top/build/vellomatic" "$@"
