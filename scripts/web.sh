#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page (docs/web.md).
#
#   bash scripts/web.sh                 builds the site into build-web/site/
#   bash scripts/web.sh serve           serves it on http://127.0.0.1:8080/ (PORT to change)
#   bash scripts/web.sh test [LAUNCHER] builds it, then runs the browser test: headless
#                                       Chromium against the native LAUNCHER's pictures
#                                       (default build/vellomatic, built when missing)
#
# Each installs the Debian packages it needs first: Emscripten, acorn and npm
# to build (npm fetches web/package.json's packages: pdf-lib goes into the
# site), Chromium and poppler's tools to test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
site="$top/build-web/site"

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
}

# Emscripten's optimiser runs on node and needs acorn; a node that is not
# Debian's finds Debian's modules here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

build() {
  install_packages cmake make emscripten node-acorn
  command -v npm >/dev/null || install_packages nodejs npm
  (cd "$top/web" && npm ci --no-audit --no-fund --loglevel=error)
  emcmake cmake -S "$top" -B "$top/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
  cmake --build "$top/build-web" -j "$(nproc)"
  echo "web page built in $site"
}

serve() {
  [ -f "$site/index.html" ] || build
  local port=${PORT:-8080}
  echo "serving $site on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
}

browser_test() {
  local launcher=${1:-$top/build/vellomatic}
  [ -x "$launcher" ] && launcher=$(realpath "$launcher")
  if [ ! -x "$launcher" ]; then
    bash "$top/scripts/install-deps.sh"
    cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$top/build" -j "$(nproc)" --target vellomatic
    launcher=$top/build/vellomatic
  fi
  build
  install_packages chromium python3 poppler-utils
  (cd "$top/web" && node test/page_test.mjs "$site" "$launcher")
  (cd "$top/web" && node test/files_test.mjs "$site" "$launcher")
  (cd "$top/web" && node test/printouts_test.mjs "$site" "$launcher" "$top/build-web/pictures")
}

case "${1:-build}" in
  build) build ;;
  serve) serve ;;
  test) shift; browser_test "$@" ;;
  *) echo "usage: bash scripts/web.sh [build | serve | test [LAUNCHER]]" >&2; exit 64 ;;
esac
