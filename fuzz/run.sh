#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one fuzz target of a fuzzing build under libFuzzer for a given time,
# starting from the seeds that the standalone driver uses (written by
# TARGET_seeds) and keeping what it finds in BUILD/fuzz/corpus/TARGET;
# fuzz/dictionaries/TARGET.dict, the magic values of its format, guides the
# mutations.
#
#   fuzz/run.sh BUILD TARGET SECONDS [libFuzzer options ...]
#
# BUILD is configured with
#   cmake -S . -B BUILD -DCMAKE_CXX_COMPILER=clang++ -DVELLO_FUZZ=ON
# and the target built with cmake --build BUILD --target TARGET TARGET_seeds.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 BUILD TARGET SECONDS [libFuzzer options ...]" >&2
  exit 64
fi
build=$1 target=$2 seconds=$3
shift 3
corpus="$build/fuzz/corpus/$target"
mkdir -p "$corpus" "$build/fuzz/findings/$target"
"$build/fuzz/${target}_seeds" "$corpus"
dictionary=()
words="$(dirname "$0")/dictionaries/$target.dict"
[ -f "$words" ] && dictionary=(-dict="$words")
exec "$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/fuzz/findings/$target/" "${dictionary[@]}" "$@"
