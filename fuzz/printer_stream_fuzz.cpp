// SPDX-License-Identifier: MIT
// Printer streams, as any program or saved file may hold them: whatever the
// bytes, every model keeps its dots on the sheet and the 8-inch line, its
// head on the sheet, and its memory within the sheet's limit; the sheets
// draw without fault.

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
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

namespace {

using Stream = std::vector<uint8_t>;
constexpr uint8_t ESC = 0x1B;

// ESC `command` with a count of `columns` in two bytes, and the columns.
Stream image(std::initializer_list<uint8_t> command, int columns, uint8_t first, uint8_t step) {
  Stream s{ESC};
  s.insert(s.end(), command);
  s.push_back(uint8_t(columns));
  s.push_back(uint8_t(columns >> 8));
  for (int i = 0; i < columns; ++i) s.push_back(uint8_t(first + i * step));
  return s;
}

Stream joined(std::initializer_list<Stream> parts) {
  Stream out;
  for (const Stream& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Stream repeated(const Stream& part, int times) {
  Stream out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Every escape the printers skip, each with the parameters it takes.
Stream skipped_escapes() {
  Stream s;
  for (uint8_t c : {'C', 'Q', 'l', '-', 'W', 'x', 'S', '!', 'N', 'U', 'R'}) s.insert(s.end(), {ESC, c, 1});
  for (uint8_t c : Stream{'0', '1', 'E', 'F', 'G', 'H', 'M', 'P', 'T', 'O', '8', '9', 'b', 0x00, 0xFF})
    s.insert(s.end(), {ESC, c});
  return s;
}

}  // namespace

// Each line spacing and paper feed escape, each bit-image command and
// ESC "*" mode (and one the printers lack, its data skipped), the escapes
// that are skipped, text and control codes; images and text that run past
// the line, blank images and trailing blank columns, feeds past the foot
// of the sheet, strikes across a perforation, and streams that end inside an image or an escape. Every
// seed runs on every model.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  const Stream text_line{'H', 'e', 'l', 'l', 'o', ' ', '~', '{', '|', '}', 0x7F, 0x80, 0xFF, 0x01, 0x0D, 0x0A};
  return {
      joined({{ESC, '3', 24}, image({'L'}, 3, 0x80, 0x41), {0x0A, 0x0D}}),
      joined({{ESC, '3', 1}, image({'Z'}, 2, 0xAA, 0x55), {0x0A, 0x0D, ESC, '3', 23, 0x0A, 0x0C}}),
      joined({{ESC, 'A', 8, ESC, '2'}, image({'K'}, 1, 0x0F, 0), text_line}),
      joined({{ESC, 'A', 12, 0x0A, ESC, '2', 0x0A, ESC, '@', 0x0A, ESC, 'J', 200, ESC, 'J', 0}}),
      joined({image({'*', 0}, 4, 1, 3), image({'*', 1}, 4, 2, 5), image({'*', 2}, 4, 3, 7),
              image({'*', 3}, 4, 4, 9), image({'*', 4}, 4, 5, 11), image({'*', 6}, 4, 6, 13), {0x0D, 0x0A}}),
      joined({image({'*', 5}, 6, 0xFF, 0), image({'*', 7}, 0, 0, 0), image({'K'}, 0, 0, 0), {'x'}}),
      joined({image({'Y'}, 8, 0, 0), image({'L'}, 6, 0x18, 0), {0, 0, 0}, {0x0A}}),
      joined({image({'L'}, 12, 0x3C, 0), image({'Z'}, 4, 0, 0)}),
      joined({skipped_escapes(), text_line}),
      joined({repeated({'W', 'i', 'd', 'e'}, 25), {0x0D, 0x0A}}),
      joined({{'a'}, image({'L'}, 1000, 0x81, 1), image({'K'}, 3, 0xFF, 0), {'z', 0x0D, 0x0A}}),
      joined({{ESC, '3', 216}, repeated({'.', 0x0A}, 12), repeated({ESC, 'J', 255}, 30)}),
      joined({{ESC, 'A', 72}, repeated({'-', 0x0A}, 14)}),
      joined({{'e', 'n', 'd'}, {ESC, 'K', 10, 0, 0xFF, 0x7E}}),
      joined({{'e', 's', 'c'}, {ESC}}),
      joined({{ESC, '*', 1, 5}}),
      joined({{0x0C, 0x0C, 0x0A, 0x0D}}),
      joined({repeated({ESC, 'J', 255}, 9), {ESC, 'J', 14}, image({'K'}, 20, 0xFF, 0), {0x0D, ESC, 'J', 3},
              image({'L'}, 10, 0xFF, 0), {0x0A, 0x0D}, image({'K'}, 5, 0x81, 0), {'p', 0x0C}}),
      joined({{ESC, '3', 24}, repeated(joined({image({'K'}, 4, 0xFF, 0), {'|', 0x0D, 0x0A}}), 100)}),
  };
}
