#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start command on a clean copy of the source tree (the files git
# knows, as a fresh clone has them): it leaves every program the documents
# name in build/, and `cmake --install build` after it puts the programs,
# the fonts and the manual pages in place. The launcher is started with
# --version, so no window is needed. Exits 77 (skipped) outside a git
# checkout.
#
#   start_test.sh SOURCE_DIR
set -euo pipefail
src=$1
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
mkdir "$clone"
git -C "$src" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$src/$f" ] && printf '%s\0' "$f"; done |
  tar -C "$src" --null -T - -cf - | tar -C "$clone" -xf -

fail() { echo "FAILED: $*"; exit 1; }

CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4} bash "$clone/scripts/start.sh" --version \
  >"$work/start.log" 2>&1 || { cat "$work/start.log"; fail "scripts/start.sh --version"; }
# The build's progress comes first; the launcher's own line is the last.
version=$(tail -n 1 "$work/start.log")
case $version in "vellomatic "*) ;; *) fail "the launcher said '$version'" ;; esac
for program in vellomatic vellomatic-convert vellomatic-print; do
  [ -x "$clone/build/$program" ] || fail "build/$program is missing"
done

stage=$work/stage
DESTDIR=$stage cmake --install "$clone/build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install build"; }
for part in bin/vellomatic bin/vellomatic-convert bin/vellomatic-print \
            share/vellomatic/fonts/SYSTEM08.FNT share/vellomatic/fonts/A1210.FNT \
            share/vellomatic/fonts/ROMAN.VEC share/man/man1/vellomatic.1 \
            share/man/man1/vellomatic-convert.1 share/man/man1/vellomatic-print.1; do
  [ -e "$stage/usr/$part" ] || fail "the install has no $part"
done
# The installed program finds the installed fonts: it shows its title box
# headless (without its three default fonts it would stop at once).
printf 'wait 20\nscreenshot title.png\n' >"$work/s.txt"
(cd "$work" && "$stage/usr/bin/vellomatic" --script s.txt) || fail "the installed program did not run"
[ -s "$work/title.png" ] || fail "no title screenshot"
echo "start and install: every program built and installed with the fonts"
