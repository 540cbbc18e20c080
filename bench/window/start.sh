#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's start, side by side with a PC emulator's window (DOSBox,
# Debian package dosbox) in one run under one virtual X server: the time
# from starting the program to its first frame on the display, the peak
# resident memory and the threads by then (a probe preloaded into each,
# bench/window/first_frame_probe.cpp), medians of RUNS runs; the launcher on
# SDL's X11 driver and on its dummy driver. Without dosbox only the launcher
# is measured.
#
#   bench/window/start.sh [BUILD_DIR [RUNS]]     (default: build, 7)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
runs=${2:-7}
case $build in /*) ;; *) build=$PWD/$build ;; esac
command -v Xvfb >/dev/null || { echo "start.sh: Xvfb is missing" >&2; exit 1; }
[ -x "$build/vellomatic" ] || cmake --build "$build" --target vellomatic -j4
[ -f "$build/bench/libfirst_frame_probe.so" ] || cmake --build "$build" --target first_frame_probe -j4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start: the probe's line, or a note that there was no frame.
cat >"$work/one.sh" <<'ONE'
probe=$1; shift
out=$(FIRST_FRAME_T0_NS=$(date +%s%N) LD_PRELOAD=$probe timeout 10 "$@" 2>&1 >/dev/null </dev/null | grep '^first frame' || true)
echo "${out:-first frame: none}"
ONE
cat >"$work/all.sh" <<ALL
cd "$work"
for i in \$(seq $runs); do
  sh "$work/one.sh" "$build/bench/libfirst_frame_probe.so" "$build/vellomatic" command >>"$work/x11"
  SDL_VIDEODRIVER=dummy sh "$work/one.sh" "$build/bench/libfirst_frame_probe.so" "$build/vellomatic" command >>"$work/dummy"
  if command -v dosbox >/dev/null; then
    sh "$work/one.sh" "$build/bench/libfirst_frame_probe.so" dosbox >>"$work/dosbox"
  fi
done
ALL
X_SCREEN=1920x1080x24 "$top/tests/window/with_x_server.sh" sh "$work/all.sh"

# Medians of the figures: ms, MB, threads.
summary() {
  awk '{ ms[NR] = $3; mb[NR] = $6; th[NR] = $8 }
       function median(a, n,   i, j, t) {
         for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
         return a[int((n + 1) / 2)]
       }
       END { printf "%8.1f ms %8.1f MB %4d threads  (%d runs)\n", median(ms, NR), median(mb, NR), median(th, NR), NR }' "$1"
}
printf '%-30s' "vellomatic window (x11):"; summary "$work/x11"
printf '%-30s' "vellomatic window (dummy):"; summary "$work/dummy"
if [ -s "$work/dosbox" ]; then printf '%-30s' "dosbox window (x11):"; summary "$work/dosbox"; fi
