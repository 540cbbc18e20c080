// SPDX-License-Identifier: MIT
// Region printouts: the page under the working rectangle, with its left
// edge at the printer's left margin, or (actual position) where it lies
// across the page; copies follow one another with a small feed between the
// free-form and large-label copies.

#include "programs/core/page.h"
#include "programs/print/page_image.h"
#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"
#include "programs/print/selection_rect.h"

namespace vellomatic {

namespace {

// ESC "3" 12 (8 on the Gemini 10X) and one line feed: 1/18 in between
// copies, whatever linefeed_off says.
void send_copy_feed() {
  send_feed_spacing(12);
  send({LF, CR});
}

void print_region() {
  const SelectionRect& rect = selection_rects.working_rect;
  const ScreenWindow& window = screen_window;
  print_job.pass_index = int16_t(rect.top / 8);
  print_job.pass_offset = uint32_t(rect.top + window.window_row) * PAGE_ROW_BYTES;
  const bool actual = print_settings.actual_position;
  const int x_start = actual ? rect.left : 0;
  const int x_end = actual ? rect.right : rect.right - rect.left;
  const int shift = actual ? window.window_col * 8 : 0;
  if (!printer_ready_to_start()) return;
  const auto page = page_bytes();
  while (print_job.pass_index < rect.bottom / 8) {
    clear_pass_buffer();
    int column = rect.left / 8 + window.window_col;
    for (int x = x_start; x < x_end; x += 8, ++column)
      for (int j = 0; j < PASS_ROWS; ++j) {
        const size_t at = print_job.pass_offset + size_t(j * PAGE_ROW_BYTES + column);
        if (at < page.size()) add_byte_to_pass(page[at], j, shift + x);
      }
    print_job.pass_offset += PASS_ROWS * PAGE_ROW_BYTES;
    send_pass_960();
    ++print_job.pass_index;
    check_pass();
  }
}

bool feeds_between_copies() {
  return print_settings.layout == FREE_FORM || print_settings.layout == LABEL_4_X_1_7_16;
}

}  // namespace

void print_region_job() {
  print_job.pass_index = 0;
  print_job.copies_done = 0;
  show_copy_counter();
  while (print_job.copies_done < print_settings.copies && print_job.pass_index != PASS_ABORTED) {
    print_region();
    ++print_job.copies_done;
    update_copy_counter();
    if (feeds_between_copies()) send_copy_feed();
  }
  finish_job();
}

}  // namespace vellomatic
