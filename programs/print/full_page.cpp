// SPDX-License-Identifier: MIT
// The full-page printout: 87 passes of 8 page rows, then the feed to the end
// of an 11-inch sheet, `copies` times.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/full_page.h"
#include "programs/print/page_image.h"
#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"

namespace vellomatic {

namespace {

// The sheet is 99 passes long: 87 printed, 12 fed.
constexpr int16_t SHEET_PASSES = 99;

bool uses_quad_density() {
  const PrinterType type = print_settings.printer_type;
  return print_settings.full_page_quality == NLASERQ_1920 && (type == EPSON_1920 || type == IBM);
}

}  // namespace

void build_page_pass() {
  clear_pass_buffer();
  const auto rows = page_bytes().subspan(print_job.pass_offset);
  for (int column = 0; column < PAGE_ROW_BYTES; ++column)
    for (int j = 0; j < PASS_ROWS; ++j)
      add_byte_to_pass(rows[size_t(j * PAGE_ROW_BYTES + column)], j, 8 * column);
  print_job.pass_offset += PASS_ROWS * PAGE_ROW_BYTES;
}

void print_page_960() {
  print_job.pass_index = 0;
  print_job.pass_offset = 0;
  if (!printer_ready_to_start()) return;
  while (print_job.pass_index < PAGE_PASSES) {
    build_page_pass();
    send_pass_960();
    ++print_job.pass_index;
    check_pass();
  }
  end_of_page();
}

// 1/9 in feeds, also on the Gemini 10X (24/216 in is its 16/144 in), so
// that its sheet ends at 11 inches like the others'.
void end_of_page() {
  if (print_job.pass_index == PASS_ABORTED) return;
  send({CR});
  send_feed_spacing(24);
  for (int16_t i = print_job.pass_index; i < SHEET_PASSES; ++i) send_line_end();
}

void print_full_page_job() {
  print_job.pass_index = 0;
  print_job.copies_done = 0;
  show_copy_counter();
  const bool quad = uses_quad_density();
  while (print_job.copies_done < print_settings.copies) {
    if (print_job.pass_index == PASS_ABORTED) break;
    update_copy_counter();
    if (quad)
      print_page_1920();
    else
      print_page_960();
    ++print_job.copies_done;
  }
  // ScreenSave served as scratch: the window becomes the UNDO copy again.
  if (quad) {
    page_to_screen();
    save_screen();
  }
  leave_menu();
  finish_job();
}

}  // namespace vellomatic
