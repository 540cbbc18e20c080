#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The CUPS figure of docs/performance.md: cups_bench against a CUPS server
# of its own (scripts/cupsd.sh, a cups-pdf queue), ended afterwards.
#
#   cmake --build build-release --target cups_bench
#   bench/printer/cups_run.sh build-release [BENCHMARK OPTIONS]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
shift
state=$(mktemp)
trap 'bash "$source_dir/scripts/cupsd.sh" stop "$state"' EXIT
bash "$source_dir/scripts/cupsd.sh" start "$state" >/dev/null
CUPS_SERVER=$(sed -n 's/^SOCKET=//p' "$state") VELLO_CUPS_QUEUE=$(sed -n 's/^QUEUE=//p' "$state") \
  "$build/bench/cups_bench" "$@"
