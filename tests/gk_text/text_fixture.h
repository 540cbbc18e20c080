// SPDX-License-Identifier: MIT
#pragma once
// A small bitmap in PC memory and hand-made font images for the text tests.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gk/raster/bitmap_desc.h"
#include "gk/text/font_format.h"
#include "gk/text/text.h"

namespace gk::text {

// A 64 x 48 bitmap at 1000:0000 (descriptor), rows from 1100:0000, and a
// font buffer at 2000:0000.
struct TextFixture : ::testing::Test {
  static constexpr int WIDTH = 64, ROWS = 48;
  static constexpr pc::FarPtr DESC{0x0000, 0x1000};
  static constexpr pc::FarPtr TABLE{0x0100, 0x1000};
  static constexpr uint16_t ROWS_SEGMENT = 0x1100;
  static constexpr pc::FarPtr FONT{0x0000, 0x2000};

  std::unique_ptr<pc::Memory> memory = std::make_unique<pc::Memory>();
  TextState state;

  TextFixture() {
    BitmapDescWords d{};
    d.bytes_per_row = WIDTH / 8;
    d.width = WIDTH;
    d.rows = ROWS;
    d.bits_per_dot = 1;
    d.planes = 1;
    d.row_table_offset = TABLE.offset;
    d.row_table_segment = TABLE.segment;
    memory->write_record(DESC.linear(), d);
    for (int y = 0; y < ROWS; ++y)
      memory->write_far(TABLE.linear() + uint32_t(y) * 4,
                        pc::FarPtr{uint16_t(y * d.bytes_per_row), ROWS_SEGMENT});
    state.font = FONT;
  }

  Surface surface() { return Surface(*memory, DESC); }

  void load(const std::vector<uint8_t>& image, pc::FarPtr at = FONT) {
    std::memcpy(memory->span(at, uint32_t(image.size())).data(), image.data(), image.size());
  }

  Advance draw(uint8_t c, int x, int y) {
    Surface s = surface();
    return draw_char(s, s.bounds(), state, x, y, c);
  }

  // Rows of '#' and '.' from `top`, `width` dots each, from column 0.
  void paint(const std::vector<std::string>& rows, int top = 0) {
    Surface s = surface();
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) s.set(int(c), top + int(r), rows[r][c] == '#');
  }
  std::vector<std::string> picture(int top, int rows, int width) {
    Surface s = surface();
    std::vector<std::string> out;
    for (int y = top; y < top + rows; ++y) {
      std::string line;
      for (int x = 0; x < width; ++x) line += s.get(x, y) ? '#' : '.';
      out.push_back(line);
    }
    return out;
  }
  int dots_set() {
    Surface s = surface();
    int n = 0;
    for (int y = 0; y < ROWS; ++y)
      for (int x = 0; x < WIDTH; ++x) n += s.get(x, y);
    return n;
  }
};

inline FontHeader test_header(const char (&signature)[4]) {
  FontHeader h{};
  std::memcpy(h.signature, signature, 4);
  h.version = FONT_VERSION;
  return h;
}

inline void put_header(std::vector<uint8_t>& image, FontHeader h) {
  h.image_size = uint16_t(image.size());
  std::memcpy(image.data(), &h, sizeof h);
}

// A bit-mapped font of 4 x 6 cells, ascent 5, descent 1, codes 'I' and 'L'
// in the cell layout with an advance table: 'I' advances 2, 'L' 4.
//   I      L
//   #...   #...
//   #...   #...
//   #...   #...
//   #...   #...
//   #...   ###.   <- baseline
//   ....   ....
inline std::vector<uint8_t> tiny_bitmap_font() {
  FontHeader h = test_header(BITMAP_SIGNATURE);
  h.first = 'I';
  h.last = 'L';
  h.layout = LAYOUT_CELL;
  h.cell_width = 4, h.cell_height = 6, h.ascent = 5, h.descent = 1;
  h.glyph_table = FONT_HEADER_SIZE;
  h.glyph_bytes = 6;
  h.advance_table = uint16_t(FONT_HEADER_SIZE + 4 * 6);
  std::vector<uint8_t> image(FONT_HEADER_SIZE + 4 * 6 + 4, 0);
  const uint8_t i_rows[6] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x00};
  const uint8_t l_rows[6] = {0x80, 0x80, 0x80, 0x80, 0xE0, 0x00};
  std::memcpy(&image[FONT_HEADER_SIZE], i_rows, 6);
  std::memcpy(&image[FONT_HEADER_SIZE + 3 * 6], l_rows, 6);
  const uint8_t advances[4] = {2, 4, 4, 4};
  std::memcpy(&image[h.advance_table], advances, 4);
  put_header(image, h);
  return image;
}

// A stroked font of cell 10 x 20 units (ascent 15, descent 5):
//   'I' advance 10, one stroke from (5, 0) up to (5, -15);
//   'X' advance 10, two strokes crossing at (5, -5) and sharing no end;
//   '.' advance 4, a single dot at (2, 0).
inline std::vector<uint8_t> tiny_stroked_font() {
  FontHeader h = test_header(STROKED_SIGNATURE);
  h.first = '.';
  h.last = 'X';
  h.cell_width = 10, h.cell_height = 20, h.ascent = 15, h.descent = 5;
  h.glyph_table = FONT_HEADER_SIZE;
  const size_t count = size_t(h.last - h.first + 1);
  std::vector<uint8_t> image(FONT_HEADER_SIZE + 2 * count, 0);
  auto add = [&](char c, std::vector<int8_t> bytes) {
    const size_t at = image.size();
    image[FONT_HEADER_SIZE + 2 * size_t(c - h.first)] = uint8_t(at);
    image[FONT_HEADER_SIZE + 2 * size_t(c - h.first) + 1] = uint8_t(at >> 8);
    for (int8_t b : bytes) image.push_back(uint8_t(b));
  };
  add('I', {10, 5, 0, 5, -15, STROKE_MARK, STROKE_END});
  add('X', {10, 0, 0, 10, -10, STROKE_MARK, STROKE_PEN_UP, 0, -10, 10, 0, STROKE_MARK, STROKE_END});
  add('.', {4, 2, 0, STROKE_MARK, STROKE_END});
  put_header(image, h);
  return image;
}

}  // namespace gk::text
