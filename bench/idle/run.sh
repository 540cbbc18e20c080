#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the idle benchmark and runs it: a PC waiting 2 seconds of real time
# for a key must use less than 2% of one core. Usage: run.sh [build folder]
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${1:-$source_dir/build-idle}
limit=2

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target idle_bench -j4 >/dev/null
report=$("$build_dir/bench/idle_bench" 2)
echo "$report"
percent=$(echo "$report" | sed -n 's/^idle cpu \([0-9.]*\)%.*/\1/p')
if [ -z "$percent" ]; then
  echo "idle benchmark: no measurement" >&2
  exit 1
fi
if awk -v p="$percent" -v l="$limit" 'BEGIN { exit !(p >= l) }'; then
  echo "idle benchmark: FAILED, ${percent}% >= ${limit}%" >&2
  exit 1
fi
echo "idle benchmark: passed (< ${limit}%)"
