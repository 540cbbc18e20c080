// SPDX-License-Identifier: MIT
// Printer streams, as any program or saved file may hold them: whatever the
// bytes, every model keeps its dots on the sheet and the 8-inch line, its
// head on the sheet, and its memory within the sheet's limit; the sheets
// draw without fault.

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/seeds.h"
#include "printer/dot_matrix.h"
#include "printer/render.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_sheet(const printer::Sheet& sheet) {
  size_t columns = 0;
  for (const printer::Strike& s : sheet.strikes) {
    columns += s.columns.size();
    // A strike's lower pins carried past a perforation start in the top
    // margin, up to a strike's height above the top of form.
    check(s.x >= 0 && s.y >= -printer::TOP_MARGIN - printer::PINS * printer::PIN_PITCH &&
          s.y < printer::SHEET_HEIGHT - printer::TOP_MARGIN + printer::PIN_PITCH);
    check(s.x + int64_t(s.columns.size() - 1) * s.pitch < printer::LINE_WIDTH);
  }
  check(columns <= printer::DotMatrixPrinter::SHEET_COLUMN_LIMIT);
  // A small picture: enough to run every drawing path cheaply.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 40, 50);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 4.0 / printer::UNITS_PER_INCH, 4.0 / printer::UNITS_PER_INCH);
  printer::draw_sheet(cr, sheet);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (printer::Model model : {printer::Model::Ibm, printer::Model::Epson960,
                               printer::Model::Epson1920, printer::Model::Gemini10x}) {
    printer::DotMatrixPrinter p(model, [](printer::Sheet&& s) { check_sheet(s); });
    for (size_t i = 0; i < size; ++i) {
      p.feed(data[i]);
      check(p.head_y() >= -printer::TOP_MARGIN && p.head_y() < printer::SHEET_HEIGHT - printer::TOP_MARGIN + printer::PIN_PITCH);
      check(p.head_x() >= 0 && p.head_x() <= printer::LINE_WIDTH);
    }
    check_sheet(p.current_sheet());
    check_sheet(p.next_sheet());
    p.finish();
  }
  return 0;
}

std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  return {
      {0x1B, '3', 24, 0x1B, 'L', 3, 0, 0x80, 0x01, 0xFF, 0x0A, 0x0D},
      {0x1B, '3', 1, 0x1B, 'Z', 2, 0, 0xAA, 0x55, 0x0A, 0x0D, 0x1B, '3', 23, 0x0A, 0x0C},
      {0x1B, 'A', 8, 0x1B, '2', 0x1B, 'K', 1, 0, 0x0F, 'H', 'i', 0x0D, 0x0A},
      {0x1B, '*', 4, 2, 0, 1, 2, 0x1B, '*', 9, 1, 0, 7, 0x1B, 'J', 200, 0x1B, '@'},
      {0x1B, 'C', 66, 0x1B, 'q', 0x1B, 'Y', 0xFF, 0xFF, 0x01},
  };
}
