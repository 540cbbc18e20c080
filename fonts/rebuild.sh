#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Rebuilds every font of fonts/fonts.list from its source in fonts/src, and
# the specimen pictures of docs/fonts.md.
#
#   fonts/rebuild.sh BUILD_DIR [OUT_DIR]
#
# BUILD_DIR is a configured CMake build folder (fontc is built there);
# OUT_DIR defaults to fonts/ itself.
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: fonts/rebuild.sh BUILD_DIR [OUT_DIR]" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
out="${2:-$here}"
cmake --build "$build" --target fontc -j4
fontc="$build/fontc"
mkdir -p "$out"
"$fontc" build "$here/fonts.list" "$out"
if [[ "$out" == "$here" ]]; then
  # The CGA's text-mode glyphs 80h..FFh come from the same sheet.
  python3 "$here/src/sheet_to_cpp.py" "$here/src/vga8.sheet" > "$here/../pc/devices/cga_font_upper.cpp"
  images="$here/../docs/images"
  mkdir -p "$images"
  for font in "$here"/*.FNT "$here"/*.VEC; do
    name="$(basename "$font")"
    "$fontc" specimen "$font" "$images/fonts-${name%.*}.png"
  done
fi
