// SPDX-License-Identifier: MIT
// Writes the benchmarks' full page of text as a page file, for sessions
// timed from outside (bench/printer/run.sh).
//
//   build/bench/text_page_file TEXT.PAG

#include <cstdio>

#include "bench/printer/text_page.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: text_page_file TEXT.PAG\n");
    return 2;
  }
  bench::write_text_page_file(argv[1]);
  return 0;
}
