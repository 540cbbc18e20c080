// SPDX-License-Identifier: MIT
// The landscape printout: the page's top-left 640 x 480 dots turned
// clockwise. Pass c is page byte column c; page row 479 comes first, at the
// paper's left edge, and every row is two printer columns wide, the byte's
// leftmost pixel on the top pin.

#include "programs/core/page.h"
#include "programs/print/page_image.h"
#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"

namespace vellomatic {

namespace {

constexpr int LANDSCAPE_ROWS = 480;
constexpr int LANDSCAPE_PASSES = 80;

}  // namespace

void print_landscape() {
  print_job.pass_index = 0;
  const auto page = page_bytes();
  if (!printer_ready_to_start()) return finish_job();
  while (print_job.pass_index < LANDSCAPE_PASSES) {
    clear_pass_buffer();
    const int column = print_job.pass_index;
    for (int i = 0; i < LANDSCAPE_ROWS; ++i) {
      const uint8_t byte = page[size_t((LANDSCAPE_ROWS - 1 - i) * PAGE_ROW_BYTES + column)];
      print_job.pass_buffer[size_t(2 * i)] = byte;
      print_job.pass_buffer[size_t(2 * i + 1)] = byte;
    }
    send_short_pass(PASS_COLUMNS - 1);
    ++print_job.pass_index;
    check_pass();
  }
  finish_job();
}

}  // namespace vellomatic
