# SPDX-License-Identifier: MIT
# Shared by the window's timed runs: starts the DOS prompt in the window
# under a virtual X server and measures the processor time the launcher
# uses while a given command runs beside it.
#
#   measure BUILD_DIR SECONDS LIMIT_PERCENT WHAT COMMAND...
#
# The launcher runs at --scale 1 (640 x 480), as the figures of
# docs/performance.md were taken. COMMAND runs with DISPLAY set to the
# virtual server; the measurement is of the launcher only (it writes its own
# process id), not of the X server.
# UNDER_TEST, when set, is the program measured instead of the launcher's
# prompt (words split as the shell splits them: another emulator beside it).
# The wake-ups a second (voluntary context switches of its main thread) and
# the peak resident memory by the end are printed too.
top_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
measure() {
  local build=$1 seconds=$2 limit=$3 what=$4
  shift 4
  case $build in /*) ;; *) build=$PWD/$build ;; esac
  command -v Xvfb >/dev/null || { echo "Xvfb is missing" >&2; return 1; }
  local work
  work=$(mktemp -d)
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" EXIT
  # A virtual X server of its own, on a display number it picks itself.
  X_SCREEN=1024x768x24 "$top_dir/tests/window/with_x_server.sh" \
    sh -c 'echo $$ > "$1/pid"; echo "$DISPLAY" > "$1/display"; echo "${XAUTHORITY:-}" > "$1/xauth"; cd "$1"; exec ${3:-"$2/vellomatic" --scale 1 command}' \
    sh "$work" "$build" "${UNDER_TEST:-}" >"$work/out" 2>&1 </dev/null &
  local runner=$!
  for _ in $(seq 100); do
    [ -s "$work/pid" ] && break
    sleep 0.1
  done
  local pid
  pid=$(cat "$work/pid" 2>/dev/null || true)
  [ -n "$pid" ] || { echo "the launcher did not start" >&2; cat "$work/out" >&2; return 1; }
  sleep 1  # start-up is not measured
  kill -0 "$pid" 2>/dev/null || { echo "the launcher ended early" >&2; cat "$work/out" >&2; return 1; }
  local ticks_before ticks_after
  # Time on a processor in nanoseconds (the scheduler's own count, finer
  # than the clock ticks of /proc/PID/stat).
  ticks_before=$(awk '{ print $1 }' "/proc/$pid/schedstat")
  local switches_before switches_after
  switches_before=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status")
  DISPLAY=$(cat "$work/display") XAUTHORITY=$(cat "$work/xauth") "$@" &
  local beside=$!
  sleep "$seconds"
  ticks_after=$(awk '{ print $1 }' "/proc/$pid/schedstat")
  switches_after=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$pid/status")
  local peak
  peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  kill "$beside" 2>/dev/null || true
  wait "$beside" 2>/dev/null || true
  kill -TERM "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  local percent
  percent=$(awk -v t=$((ticks_after - ticks_before)) -v s="$seconds" \
    'BEGIN { printf "%.3f", 100 * t / 1e9 / s }')
  echo "$what: ${percent}% of one core over ${seconds} s, $(((switches_after - switches_before) / seconds)) wake-ups a second, peak ${peak} MB"
  awk -v p="$percent" -v l="$limit" 'BEGIN { exit !(p < l) }' || {
    echo "at or above ${limit}%" >&2
    return 1
  }
}

build_launcher() {
  local top=$1 build=$2
  if [ ! -x "$build/vellomatic" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target vellomatic -j4
  fi
}
