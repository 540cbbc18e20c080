#!/usr/bin/env bash
# Starts the DOS prompt in the window under a virtual X server, lets it idle
# for 5 seconds and measures the processor time the launcher used. Fails when
# that is 2% of one core or more.
#
#   bench/window/idle.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
seconds=5
limit_percent=2

if [ ! -x "$build/vellomatic" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target vellomatic -j4
fi
command -v xvfb-run >/dev/null || { echo "idle.sh: xvfb-run is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The launcher writes its own process id, so that the measurement is of the
# launcher and not of the X server or of xvfb-run.
xvfb-run -a -s "-screen 0 1024x768x24" \
  sh -c 'echo $$ > "$1/pid"; cd "$1"; exec "$2/vellomatic" command' sh "$work" "$build" \
  >"$work/out" 2>&1 &
runner=$!

for _ in $(seq 100); do
  [ -s "$work/pid" ] && break
  sleep 0.1
done
pid=$(cat "$work/pid" 2>/dev/null || true)
[ -n "$pid" ] || { echo "idle.sh: the launcher did not start" >&2; cat "$work/out" >&2; exit 1; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

sleep 1  # start-up is not idling
kill -0 "$pid" 2>/dev/null || { echo "idle.sh: the launcher ended early" >&2; cat "$work/out" >&2; exit 1; }
before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
kill -TERM "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true

hz=$(getconf CLK_TCK)
percent=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "idle prompt in the window: ${percent}% of one core over ${seconds} s"
awk -v p="$percent" -v l="$limit_percent" 'BEGIN { exit !(p < l) }' || {
  echo "idle.sh: at or above ${limit_percent}%" >&2
  exit 1
}
