// SPDX-License-Identifier: MIT
// A pass of eight pin rows as the printer types want it.
//
//   printer type                     bytes of one pass
//   EPSON_960, EPSON_1920, IBM       ESC "3" 24, ESC "L" nL nH, data, [LF], CR
//     with double_v                  ESC "3" 1, the line, then ESC "3" 23, the same line
//   GEMINI_10X (never Double V)      ESC "3" 16, ESC "L" nL nH, data, [LF], CR
//
// ESC "3" n spaces lines n/216 in (n/144 in on the Gemini 10X), so every pass
// advances 8 pins of 1/72 in; the second strike of Double V lands 1/216 in
// below the first. ESC "L" is 120 dots per inch across.

#include "programs/print/print_job.h"
#include "programs/print/print_settings.h"

namespace vellomatic {

namespace {

constexpr uint8_t SPACING = '3';
constexpr uint8_t SPACING_72THS = 'A';

void send_line(uint8_t spacing, int n) {
  send({ESC, SPACING, spacing});
  send_bit_image_header(GRAPHICS_120, n);
  send_columns(std::span(print_job.pass_buffer).first(size_t(n)));
  send_line_end();
}

}  // namespace

void send_pass_960() {
  const int n = used_columns(PASS_COLUMNS - 1);
  if (print_settings.printer_type == GEMINI_10X) {
    send_line(16, n);
  } else if (print_settings.double_v) {
    send_line(1, n);
    send_line(23, n);
  } else {
    send_line(24, n);
  }
}

// The short header: ESC "3" 23 on the IBM, ESC "3" 16 on the Gemini 10X,
// ESC "A" 8 (8/72 in) on the Epsons.
void send_short_spacing() {
  switch (print_settings.printer_type) {
    case IBM: send({ESC, SPACING, 23}); break;
    case GEMINI_10X: send({ESC, SPACING, 16}); break;
    case EPSON_960:
    case EPSON_1920: send({ESC, SPACING_72THS, 8}); break;
  }
}

void send_short_pass(int scan_from) {
  const int n = used_columns(scan_from);
  send_short_spacing();
  send_bit_image_header(GRAPHICS_120, n);
  send_columns(std::span(print_job.pass_buffer).first(size_t(n)));
  send_line_end();
}

}  // namespace vellomatic
