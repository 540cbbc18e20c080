#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The printing figures of docs/performance.md, in one run: whole headless
# sessions that print the full page of text in NLaserQ k times to PDF, PNG
# and raw files (time per job beyond a session that prints nothing, peak
# memory), 10 and 40 copies to PDF (peak
# memory against the file's size), vellomatic-print of the page, and the
# longest stretch the PC went without answering its host while printing.
# With a second build folder (of an earlier version) its sessions and
# vellomatic-print are timed beside them.
#
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-release --target vellomatic vellomatic-print print_session text_page_file
#   bench/printer/run.sh build-release [OLD_BUILD]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
before=${2:+$(cd "$2" && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/text_page_file" "$work/TEXT.PAG"

# The session's script: the page loaded, `jobs` printouts of `copies`.
session_script() {
  local jobs=$1 copies=$2 file=$3
  {
    echo 'key Space Enter Shift+F2'
    echo 'type "TEXT.PAG"'
    echo 'key Enter'
    for ((j = 0; j < jobs; j++)); do
      local keys
      if ((j == 0)); then keys="key F6 Enter F1 F1"; else keys="key F6 Enter"; fi
      for ((c = 1; c < copies; c++)); do keys+=" Up"; done
      echo "$keys Enter"
      echo 'wait 2'
    done
    echo 'key Ctrl+End Esc'
  } >"$file"
}

# Seconds of wall time and peak resident memory (MB) of a command.
timed() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  end=$(date +%s.%N)
  printf "%.3f %.0f\n" "$(echo "$end - $start" | bc -l)" "$(echo "$(cat "$work/time") / 1024" | bc -l)"
}

# A session of `jobs` printouts of `copies` copies to OUT with a build:
# the median of three runs' times, and the largest peak memory.
session() {
  local bin=$1 jobs=$2 copies=$3 out=$4
  session_script "$jobs" "$copies" "$work/s.txt"
  local runs=() peak=0 secs mb
  for _ in 1 2 3; do
    rm -f "$work"/out*
    read -r secs mb < <(timed "$bin/vellomatic" --script "$work/s.txt" --drive "C=$work" \
      --fonts "$source_dir/fonts" --printer "$work/$out" vellomatic)
    runs+=("$secs")
    ((mb > peak)) && peak=$mb
  done
  echo "$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p) $peak"
}

builds=("$build")
[ -n "$before" ] && builds+=("$before")

# A job's cost: the session's time less that of the same session printing
# nothing (start-up, loading the page, the end), divided by the jobs.
echo "## Sessions: k NLaserQ full-page jobs"
echo "| build | output | k | total s | s per job | peak MB |"
echo "|---|---|---|---|---|---|"
for b in "${builds[@]}"; do
  for out in out.pdf out.png out.prn; do
    read -r base _ < <(session "$b" 0 1 "$out")
    for k in 1 4 16; do
      read -r secs mb < <(session "$b" "$k" 1 "$out")
      printf "| %s | %s | %s | %s | %.3f | %s |\n" "$(basename "$b")" "${out#out.}" "$k" "$secs" \
        "$(echo "($secs - $base) / $k" | bc -l)" "$mb"
    done
  done
done

echo
echo "## Copies to PDF: peak memory against the file"
echo "| build | copies | total s | peak MB | PDF MB |"
echo "|---|---|---|---|---|"
for b in "${builds[@]}"; do
  for copies in 10 40; do
    read -r secs mb < <(session "$b" 1 "$copies" out.pdf)
    printf "| %s | %s | %s | %s | %.1f |\n" "$(basename "$b")" "$copies" "$secs" "$mb" \
      "$(echo "$(stat -c %s "$work/out.pdf") / 1048576" | bc -l)"
  done
done

echo
echo "## vellomatic-print of the NLaserQ page (median of 5)"
session "$build" 1 1 out.prn >/dev/null
cp "$work/out.prn" "$work/page.prn"
echo "| build | output | s |"
echo "|---|---|---|"
for b in "${builds[@]}"; do
  for out in pdf png; do
    runs=()
    for _ in 1 2 3 4 5; do
      read -r secs _ < <(timed "$b/vellomatic-print" "$work/page.prn" "$work/page.$out")
      runs+=("$secs")
    done
    printf "| %s | %s | %s |\n" "$(basename "$b")" "$out" "$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p)"
  done
done

echo
echo "## The PC's longest stretch without answering its host (4 jobs)"
for out in out.pdf out.png; do
  echo "$out: $("$build/bench/print_session" "$work/$out" 4)"
done
