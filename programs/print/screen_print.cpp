// SPDX-License-Identifier: MIT
// The screen printout: the top 188 screen lines in 24 passes, one printer
// column per screen pixel, or widened 4:3 for the "Full screen" layout so
// that the screen keeps its proportions on paper (every third column twice).
//
// The lines are first copied in display order, 80 bytes a line: into
// ScreenSave for the layout (which shows the window), into the WorkBuffer
// for the screen-print key, whose ScreenSave may hold the screen under an
// open box. The key's copy is the kernel's saved image of the lines: the
// kernel steps its cursor aside while it reads, so the pointer never
// reaches the paper and stays shown or hidden as it was.

#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "programs/kernel/gk.h"
#include "programs/print/page_image.h"
#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"

namespace vellomatic {

namespace {

constexpr int SCREEN_PASSES = 24;
constexpr int SCREEN_X_END = 638;
constexpr int SCREEN_SCAN_FROM = 719;
// A saved image starts with its width, height and bytes per row.
constexpr size_t IMAGE_HEADER_BYTES = 6;
constexpr KernelRect SHOWN_LINES{0, 0, SCREEN_LINE_BYTES * 8 - 1, WINDOW_ROWS - 1};

const uint8_t* screen_image(bool full_screen_layout) {
  if (full_screen_layout) {
    save_screen();
    return screen_save_bytes().data();
  }
  gk_save_image(SHOWN_LINES, buffers.work_buffer);
  return work_buffer_bytes().data() + IMAGE_HEADER_BYTES;
}

void build_screen_pass(const uint8_t* image) {
  clear_pass_buffer();
  const int pass = print_job.pass_index;
  const int rows = pass == SCREEN_PASSES - 1 ? WINDOW_ROWS - PASS_ROWS * pass : PASS_ROWS;
  const uint8_t* lines = image + print_job.pass_offset;
  for (int x = 0; x < SCREEN_X_END; x += 8)
    for (int j = 0; j < rows; ++j) add_byte_to_pass(lines[j * SCREEN_LINE_BYTES + x / 8], j, x);
  print_job.pass_offset += PASS_ROWS * SCREEN_LINE_BYTES;
}

// n source columns go out as n + n / 3 columns: once, once, twice.
void send_widened_pass() {
  const int n = used_columns(SCREEN_SCAN_FROM);
  send_short_spacing();
  send_bit_image_header(GRAPHICS_120, n + n / 3);
  for (int i = 0; i < n; ++i) {
    send({print_job.pass_buffer[size_t(i)]});
    if (i % 3 == 2) send({print_job.pass_buffer[size_t(i)]});
  }
  send_line_end();
}

}  // namespace

void print_screen(bool full_screen_layout) {
  const uint8_t* image = screen_image(full_screen_layout);
  const bool outer_keep = print_job.keep_screen_save;
  print_job.keep_screen_save = !full_screen_layout;
  print_job.pass_index = 0;
  print_job.pass_offset = 0;
  if (printer_ready_to_start()) {
    while (print_job.pass_index < SCREEN_PASSES) {
      build_screen_pass(image);
      if (full_screen_layout)
        send_widened_pass();
      else
        send_short_pass(SCREEN_SCAN_FROM);
      ++print_job.pass_index;
      check_pass();
    }
  }
  finish_job();
  print_job.keep_screen_save = outer_keep;
}

}  // namespace vellomatic
