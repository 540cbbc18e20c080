#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test twice: a plain
# build and an address + undefined-behaviour sanitizer build; last, the web
# page built with Emscripten and tried in headless Chromium against the
# plain build's pictures (scripts/web.sh test).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
jobs=$(nproc)
run() {
  local dir=$1; shift
  cmake -S "$top" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}
run "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run "$top/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DVELLO_SANITIZE=ON -DVELLO_BENCHMARKS=OFF
bash "$top/scripts/web.sh" test "$top/build-test/vellomatic"
