// SPDX-License-Identifier: MIT
#include "tools/fontc/specimen.h"

#include <algorithm>
#include <string_view>

#include "gk/raster/bitmap_desc.h"
#include "gk/text/font_format.h"
#include "gk/text/text.h"
#include "pc/machine.h"
#include "picture/png_writer.h"
#include "tools/fontc/font_source.h"

namespace fontc {
namespace {

using gk::text::Advance;
using gk::text::TextState;

constexpr int SHEET_WIDTH = 640;
// At 80 bytes a row, 560 rows take 44800 bytes, so every row offset fits 16 bits and the bitmap
// stays within one segment.
constexpr int SHEET_ROWS = 560;
constexpr int MARGIN = 4;
constexpr int DOT_WIDTH = 3, DOT_HEIGHT = 5;
constexpr pc::FarPtr DESCRIPTOR{0x0000, 0x1000};
constexpr pc::FarPtr ROW_TABLE{0x0100, 0x1000};
constexpr pc::FarPtr FONT{0x0000, 0x2000};
// The segments lie apart: the font starts at linear 0x20000 and the rows at 0x40000, so a font
// image of up to 64 KB can't reach the dots.
constexpr uint16_t ROWS_SEGMENT = 0x4000;

constexpr std::string_view PANGRAM = "The quick brown fox jumps over the lazy dog. 0123456789";

// A 640-dot bitmap in the PC's memory, with the font image loaded.
gk::Surface make_sheet(pc::Memory& memory, const std::vector<uint8_t>& image) {
  gk::BitmapDescWords d{};
  d.bytes_per_row = SHEET_WIDTH / 8;
  d.width = SHEET_WIDTH;
  d.rows = SHEET_ROWS;
  d.bits_per_dot = 1;
  d.planes = 1;
  d.row_table_offset = ROW_TABLE.offset;
  d.row_table_segment = ROW_TABLE.segment;
  memory.write_record(DESCRIPTOR.linear(), d);
  // Each row table entry is a 4-byte far pointer to the start of that row.
  for (int y = 0; y < SHEET_ROWS; ++y)
    memory.write_far(ROW_TABLE.linear() + uint32_t(y) * 4,
                     pc::FarPtr{uint16_t(y * d.bytes_per_row), ROWS_SEGMENT});
  memory.fill(pc::FarPtr{0, ROWS_SEGMENT}.linear(), uint32_t(SHEET_ROWS) * d.bytes_per_row, 0);
  // draw_char gets the font by its far address in TextState, so the image has to be in this memory
  // before any text is drawn.
  std::copy(image.begin(), image.end(), memory.span(FONT, uint32_t(image.size())).begin());
  return gk::Surface(memory, DESCRIPTOR);
}

// Writes text from the pen on, starting a new line of `line_step` rows when
// the next character would pass the right margin.
class Writer {
 public:
  // `top` becomes the pen's y for the first line. Callers pass a baseline here, not the upper edge
  // of the text.
  Writer(gk::Surface& s, int line_step, int top) : s_(s), step_(line_step), y_(top) {}

  void text(std::string_view chars, const TextState& state) {
    for (unsigned char c : chars) {
      // The first call is made with a default ClipRect and only its advance is used, to decide on
      // the line break; the second draws within the sheet's bounds and moves the pen. The limit is
      // 636: at x = 630, an advance of 8 starts a new line.
      const Advance a = gk::text::draw_char(s_, gk::ClipRect{}, state, x_, y_, c);
      if (x_ + a.dx > SHEET_WIDTH - MARGIN) new_line();
      x_ += gk::text::draw_char(s_, s_.bounds(), state, x_, y_, c).dx;
    }
  }
  void new_line(int extra = 0) {
    x_ = MARGIN;
    y_ += step_ + extra;
  }
  void set_step(int step) { step_ = step; }
  int y() const { return y_; }

 private:
  gk::Surface& s_;
  int step_;
  int x_ = MARGIN, y_;
};

std::string codes(int first, int last) {
  std::string s;
  // An int counter lets the loop end at code 255, where an 8-bit one would wrap round.
  for (int c = first; c <= last; ++c) s += char(c);
  return s;
}

int draw_bitmap_specimen(gk::Surface& s, const gk::text::FontMetrics& m) {
  TextState st;
  st.font = FONT;
  Writer w(s, m.cell_height + 2, MARGIN + m.ascent);
  // Lines of 32 codes, starting no lower than 32. A font covering 32 to 255 fills 7 lines, unless
  // wide glyphs make them wrap.
  for (int first = std::max(m.first, 32); first <= m.last; first += 32) {
    w.text(codes(first, std::min(first + 31, m.last)), st);
    w.new_line();
  }
  st.face = gk::text::FACE_PROPORTIONAL;
  // The loop has already moved to a fresh line, so this leaves a gap before the pangram.
  w.new_line(2);
  w.text(PANGRAM, st);
  w.new_line();
  struct Face {
    unsigned bits;
    int underline;
    const char* label;
  };
  // The single blanks are entries of their own with no face bits, so the underline of one sample
  // doesn't run on into the next.
  const Face faces[] = {{gk::text::FACE_BOLD, 0, "Bold "},
                        {gk::text::FACE_ITALIC, 0, "Italics "},
                        {gk::text::FACE_UNDERLINE, 1, "Underline"},
                        {0, 0, " "},
                        {gk::text::FACE_UNDERLINE, 2, "Double"},
                        {0, 0, " "},
                        {gk::text::FACE_UNDERLINE, 3, "Dotted"},
                        {0, 0, " "},
                        {gk::text::FACE_STRIKEOUT, 0, "Strikeout"}};
  for (const Face& f : faces) {
    st.face = gk::text::FACE_PROPORTIONAL | f.bits;
    st.underline = f.underline;
    w.text(f.label, st);
  }
  // The last line isn't followed by new_line, so y() is still its baseline; adding the descent and
  // 4 rows gives the height used.
  return w.y() + m.descent + 4;
}

int draw_stroked_specimen(gk::Surface& s) {
  TextState st;
  st.font = FONT;
  st.face = gk::text::FACE_PROPORTIONAL;
  struct Size {
    int width, height;
  };
  int y = MARGIN;
  for (const Size size : {Size{12, 8}, Size{24, 16}, Size{36, 28}}) {
    st.char_width = size.width, st.char_height = size.height;
    Writer w(s, size.height + size.height / 4 + 2, y + size.height * 3 / 4);
    w.text(codes(32, 126), st);
    w.new_line();
    // Turns the next line's baseline back into an upper edge, since the next size has a different
    // distance from edge to baseline.
    y = w.y() - size.height * 3 / 4;
  }
  // Slanted on the left, turned a quarter up on the right, on one baseline.
  st.char_width = 32, st.char_height = 28;
  // The gap leaves room above the baseline for the text that climbs from it.
  const int baseline = y + 150;
  // Angles are in tenths of a degree: 200 here is the label's 20, and 900 below is its 90.
  st.slant = 200;
  Writer slanted(s, 0, baseline);
  slanted.text("Slant 20", st);
  st.slant = 0;
  st.path = 900;
  int pen_y = baseline;
  // Writer advances x only, so the turned text is placed by hand: x stays at the middle of the
  // sheet and the pen follows dy.
  for (unsigned char c : std::string_view("Up 90"))
    pen_y += gk::text::draw_char(s, s.bounds(), st, SHEET_WIDTH / 2, pen_y, c).dy;
  return baseline + 12;
}

void write_png(const gk::Surface& s, int rows, const std::string& path) {
  picture::PngFormat format;
  format.width = s.width() * DOT_WIDTH;
  format.height = rows * DOT_HEIGHT;
  format.pixels = picture::PngPixels::Grey8;
  try {
    picture::write_png(path, format, [&](int y, uint8_t* row) {
      // Integer division repeats each dot over a block of 3 x 5 pixels: pixels 0 to 2 across all
      // read dot 0. Set dots come out black, clear ones white.
      for (int x = 0; x < format.width; ++x) row[x] = s.get(x / DOT_WIDTH, y / DOT_HEIGHT) ? 0 : 255;
    });
  } catch (const picture::PngError& e) {
    // Callers are promised a FontError, so the PNG writer's own exception is converted.
    throw FontError(e.what());
  }
}

}  // namespace

void write_specimen(const std::vector<uint8_t>& image, const std::string& png_path) {
  pc::Machine machine;
  gk::Surface sheet = make_sheet(machine.memory(), image);
  int rows = 0;
  if (const auto f = gk::text::BitmapFont::parse(image)) {
    rows = draw_bitmap_specimen(sheet, f->metrics());
  } else if (gk::text::StrokedFont::parse(image)) {
    rows = draw_stroked_specimen(sheet);
  } else {
    throw FontError(png_path + ": the image is not a font");
  }
  // The specimen may report more rows than the bitmap has; capping the count keeps write_png from
  // reading past the last one.
  write_png(sheet, std::min(rows, SHEET_ROWS), png_path);
}

}  // namespace fontc
