#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The coverage table of docs/fuzzing.md: for every fuzz target, the line
# coverage that its seeds, and the corpus a libFuzzer run of SECONDS grew
# from them, give of the code the target exists for (the functions listed
# in sources_of below), measured by llvm-cov on a build compiled with
# clang's source-based coverage; with the run's executions and edges.
#
#   fuzz/coverage.sh [SECONDS [TARGET ...]]
#
# SECONDS 0 (the default) measures the seeds alone. Otherwise each target
# runs under libFuzzer (fuzz/run.sh, with its dictionary) for SECONDS,
# at most FUZZ_JOBS (4) at a time, and the table also gives what the
# corpus reached; with MEASURE_ONLY=1 the corpora and logs of an earlier
# run of SECONDS are measured again without fuzzing. Builds:
# COVERAGE_BUILD (build-cov) and FUZZ_BUILD (build-fuzz), both configured
# here, built with BUILD_JOBS (6) jobs.
# Prints the tables as Markdown; the libFuzzer logs stay in
# FUZZ_BUILD/fuzz/logs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-0}
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(font_fuzz put_image_fuzz script_fuzz dos_path_fuzz file_readers_fuzz
                                      convert_fuzz printer_stream_fuzz)
coverage_build=${COVERAGE_BUILD:-build-cov}
fuzz_build=${FUZZ_BUILD:-build-fuzz}
fuzz_jobs=${FUZZ_JOBS:-4}
build_jobs=${BUILD_JOBS:-6}

# The code each target exists for: a source file and a regular expression
# that the (mangled) names of its counted functions match
# (fuzz/line_coverage.py counts their lines).
sources_of() {
  case $1 in
    font_fuzz) printf '%s\n' \
        "gk/text/font_format.cpp ." "gk/text/font_cache.cpp ." "gk/text/text.cpp ." \
        "gk/text/bitmap_text.cpp ." "gk/text/stroked_text.cpp ." "gk/text/upright_text.cpp ." \
        "gk/text/plain_run.cpp ." "gk/text/font_format.h ." "gk/text/glyph_layout.h ." \
        "gk/text/text_path.h ." "gk/kernel/ops_text.cpp ." ;;
    put_image_fuzz) printf '%s\n' "gk/raster/image.cpp (put_image|read_image_header)\(" \
        "gk/kernel/ops_bitmaps.cpp gk_put_image\(" "gk/raster/row_copy.h ." "gk/raster/row_strips.h ." \
        "gk/raster/row_copy.cpp ." \
        "gk/raster/paint.h (apply_mode|combine_masked|with_mode|first_mask|last_mask|dots_at|splat16|shift_bytes_left|shift_bytes_right|combine_joined|combine_shifted)\(" ;;
    script_fuzz) printf '%s\n' "host/script/script.cpp ^(?!host::load_script\()" \
        "host/keys/key_names.cpp ^(?!host::chord_scan_codes\()" ;;
    dos_path_fuzz) printf '%s\n' \
        "pc/dos/dos_names.cpp (parse_path|dos_name|is_name_char|valid_part|upper|is_separator)\(" \
        "pc/dos/drives.cpp (drive_of|resolve|host_directory|open_subdirectory|lookup|Drives::list|for_each_entry|hold|find)\(" ;;
    file_readers_fuzz) printf '%s\n' "programs/files/page_file.cpp (read_page_file|map_byte|block_linear)\(" \
        "programs/files/screen_file.cpp (read_screen_file|put_rows|screen_file_top|page_at)\(" \
        "programs/files/icon_file.cpp (read_icon_file|icon_rect_usable|icon_width|icon_height)\(" \
        "programs/files/file_source.cpp ." "programs/text/import/text_import.cpp read_text_records\(" \
        "programs/print/selection_rect.cpp selection_rect_from_bytes\(" ;;
    convert_fuzz) printf '%s\n' "tools/convert/page_file.cpp read_page_file\(" \
        "tools/convert/screen_file.cpp (read_screen_file|line_offset)\(" \
        "tools/convert/icon_file.cpp (read_icon_file|word_at|rect_words)\(" \
        "tools/convert/png_picture.cpp (read_png|to_levels|level_table)\(" \
        "picture/png_reader.cpp (bytes_left|read_chunked|header_of|read_all|read_png\(_IO_FILE)" \
        "picture/png_messages.h ." ;;
    printer_stream_fuzz) printf '%s\n' "printer/dot_matrix.cpp ." "printer/draft_font.cpp ." \
        "printer/dot_runs.cpp ." "printer/render.cpp ." ;;
    *) echo "$0: no such target: $1" >&2; exit 64 ;;
  esac
}

build() {
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -DVELLO_BENCHMARKS=OFF -DVELLO_WINDOW=OFF "$@" >/dev/null
  local programs=()
  for t in "${targets[@]}"; do programs+=("$t" "${t}_seeds"); done
  cmake --build "$dir" -j "$build_jobs" --target "${programs[@]}" >/dev/null
}

# Runs the coverage build of target $1 over the files in folder $2 and
# writes the merged profile $3.
profile() {
  local raw
  raw=$(mktemp -d)
  LLVM_PROFILE_FILE="$raw/%p.profraw" "$coverage_build/fuzz/$1" "$2" >/dev/null
  llvm-profdata merge -sparse "$raw"/*.profraw -o "$3"
  rm -rf "$raw"
}

percent() { awk -v l="$1" -v m="$2" 'BEGIN { printf (l ? "%.1f %%" : "-"), 100 * (l - m) / (l ? l : 1) }'; }

# "lines missed" over all the sources of target $1 under profile $2; with
# $3 set, one Markdown row a file as well, on stderr.
target_lines() {
  local pairs=() lines=0 missed=0 file l m
  while read -r file names; do pairs+=("$file" "$names"); done < <(sources_of "$1")
  while read -r file l m; do
    lines=$((lines + l)) missed=$((missed + m))
    [ -z "${3:-}" ] || echo "| \`$1\` | \`$file\` | $l | $(percent "$l" "$m") |" >&2
  done < <(python3 "$top/fuzz/line_coverage.py" "$coverage_build/fuzz/$1" "$2" "${pairs[@]}")
  echo "$lines $missed"
}

# libFuzzer's figures from a log: executions, edges after the seeds, edges at the end.
run_figures() {
  local log=$1
  local runs start end
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  start=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -1)
  end=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$log" | tail -1)
  echo "${runs:-?} ${start:-?} ${end:-?}"
}

for t in "${targets[@]}"; do sources_of "$t" >/dev/null; done
build "$coverage_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-O1 -fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate"

logs="$fuzz_build/fuzz/logs"
if [ "$seconds" -gt 0 ] && [ "${MEASURE_ONLY:-0}" != 1 ]; then
  build "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DVELLO_FUZZ=ON
  mkdir -p "$logs"
  for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$fuzz_jobs" ]; do wait -n; done
    rm -rf "$fuzz_build/fuzz/corpus/$t" "$fuzz_build/fuzz/findings/$t"
    bash "$top/fuzz/run.sh" "$fuzz_build" "$t" "$seconds" -rss_limit_mb=4096 >"$logs/$t.log" 2>&1 &
  done
  wait
fi

work="$coverage_build/fuzz/coverage"
rm -rf "$work" && mkdir -p "$work"
rows=$(mktemp)
files=$(mktemp)
for t in "${targets[@]}"; do
  "$coverage_build/fuzz/${t}_seeds" "$work/seeds-$t" >/dev/null
  profile "$t" "$work/seeds-$t" "$work/$t-seeds.profdata"
  seed_count=$(find "$work/seeds-$t" -type f | wc -l)
  read -r lines seed_missed < <(target_lines "$t" "$work/$t-seeds.profdata")
  if [ "$seconds" -gt 0 ]; then
    corpus="$fuzz_build/fuzz/corpus/$t"
    profile "$t" "$corpus" "$work/$t-corpus.profdata"
    read -r lines corpus_missed < <(target_lines "$t" "$work/$t-corpus.profdata" rows 2>>"$files")
    read -r runs start end < <(run_figures "$logs/$t.log")
    findings=$(find "$fuzz_build/fuzz/findings/$t" -type f | wc -l)
    printf '| `%s` | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$t" "$seed_count" "$lines" \
      "$(percent "$lines" "$seed_missed")" "$runs" "$start" "$end" "$(find "$corpus" -type f | wc -l)" \
      "$(percent "$lines" "$corpus_missed")" "$findings" >>"$rows"
  else
    target_lines "$t" "$work/$t-seeds.profdata" rows 2>>"$files" >/dev/null
    printf '| `%s` | %s | %s | %s |\n' "$t" "$seed_count" "$lines" "$(percent "$lines" "$seed_missed")" >>"$rows"
  fi
done

if [ "$seconds" -gt 0 ]; then
  echo "| target | seeds | lines | seeds cover | runs in ${seconds} s | edges after seeds | edges at end | corpus | corpus covers | findings |"
  echo "|---|---|---|---|---|---|---|---|---|---|"
else
  echo "| target | seeds | lines | seeds cover |"
  echo "|---|---|---|---|"
fi
cat "$rows"
echo
echo "| target | source | lines | covered |"
echo "|---|---|---|---|"
cat "$files"
rm -f "$rows" "$files"
