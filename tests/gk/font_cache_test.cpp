// SPDX-License-Identifier: MIT
// The kernel keeps a font parsed between text calls. Whatever a program
// does to the font's bytes in memory between two calls, the next call
// draws from the bytes as they now stand.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gk/text/font_format.h"
#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

using text::FontHeader;

// A bit-mapped font of 8 x 4 cells (ascent 3, descent 1) in the cell
// layout, codes 'A' and 'B', with an advance table.
constexpr uint16_t GLYPHS = text::FONT_HEADER_SIZE;
constexpr uint16_t ADVANCES = GLYPHS + 2 * 4;
constexpr uint16_t IMAGE_SIZE = ADVANCES + 2;

std::vector<uint8_t> small_font(const uint8_t (&a_rows)[4]) {
  FontHeader h{};
  std::memcpy(h.signature, text::BITMAP_SIGNATURE, 4);
  h.version = text::FONT_VERSION;
  h.layout = text::LAYOUT_CELL;
  h.image_size = IMAGE_SIZE;
  h.first = 'A';
  h.last = 'B';
  h.glyph_table = GLYPHS;
  h.advance_table = ADVANCES;
  h.glyph_bytes = 4;
  h.cell_width = 8, h.cell_height = 4, h.ascent = 3, h.descent = 1;
  std::vector<uint8_t> image(IMAGE_SIZE, 0);
  std::memcpy(image.data(), &h, sizeof h);
  std::memcpy(&image[GLYPHS], a_rows, 4);
  image[ADVANCES] = 5;
  image[ADVANCES + 1] = 8;
  return image;
}

constexpr uint8_t RING[4] = {0xF0, 0x90, 0xF0, 0x00};
constexpr uint8_t BAR[4] = {0x18, 0x18, 0x18, 0x18};

struct FontCacheTest : KernelFixture {
  static constexpr int X = 16, BASELINE = 10;
  pc::FarPtr font = alloc(256);

  FontCacheTest() {
    open_screen();
    put(font, small_font(RING));
    call(Op::SET_FONT, {lo(font), hi(font)});
    call(Op::SET_TEXT_MODE, {N_REPLACE});
  }

  void put(pc::FarPtr at, const std::vector<uint8_t>& bytes) {
    std::memcpy(mem.span(at, uint32_t(bytes.size())).data(), bytes.data(), bytes.size());
  }
  void put_header_word(size_t field, uint16_t value) {
    mem.write16(font.linear() + uint32_t(field), value);
  }

  // Draws 'A' at the pen and gives the dots of the cell's rows and how far
  // the pen moved.
  std::vector<std::string> draw_a(int* advance = nullptr) {
    call(Op::MOVE_TO, {X, BASELINE});
    call(Op::DRAW_CHAR, {'A'});
    const pc::FarPtr px = alloc(2), py = alloc(2);
    call(Op::GET_PEN, {lo(px), hi(px), lo(py), hi(py)});
    if (advance) *advance = int16_t(mem.read16(px)) - X;
    std::vector<std::string> rows;
    for (int y = BASELINE - 3; y <= BASELINE + 1; ++y) {
      std::string line;
      for (int x = X; x < X + 8; ++x) line += dot(x, y) ? '#' : '.';
      rows.push_back(line);
    }
    return rows;
  }
};

TEST_F(FontCacheTest, EachChangeToTheFontBetweenCallsIsDrawn) {
  struct Case {
    const char* change;
    std::function<void(FontCacheTest&)> apply;
    unsigned face;
    std::vector<std::string> rows;  // from 3 rows above the baseline to 1 below
    int advance;
  } cases[] = {
      {"glyph rows rewritten",
       [](FontCacheTest& t) { std::memcpy(t.mem.span(t.font.plus(GLYPHS), 4).data(), BAR, 4); },
       0,
       {"........", "...##...", "...##...", "...##...", "...##..."},
       8},
      {"advance rewritten",
       [](FontCacheTest& t) { t.mem.write8(t.font.plus(ADVANCES), 3); },
       text::FACE_PROPORTIONAL,
       {"........", "####....", "#..#....", "####....", "........"},
       3},
      {"ascent and descent changed",
       [](FontCacheTest& t) {
         t.put_header_word(offsetof(FontHeader, ascent), 2);
         t.put_header_word(offsetof(FontHeader, descent), 2);
       },
       0,
       {"........", "........", "####....", "#..#....", "####...."},
       8},
      {"size cut below its glyphs",
       [](FontCacheTest& t) { t.put_header_word(offsetof(FontHeader, image_size), GLYPHS); },
       0,
       {"........", "........", "........", "........", "........"},
       0},
      {"moved to a copy with other glyphs",
       [](FontCacheTest& t) {
         const pc::FarPtr copy = t.alloc(256);
         t.put(copy, small_font(BAR));
         t.call(Op::SET_FONT, {lo(copy), hi(copy)});
       },
       0,
       {"........", "...##...", "...##...", "...##...", "...##..."},
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    put(font, small_font(RING));
    call(Op::SET_FONT, {lo(font), hi(font)});
    call(Op::SET_TEXT_FACE, {uint16_t(c.face)});
    int advance = 0;
    const std::vector<std::string> ring = {"........", "####....", "#..#....", "####....",
                                           "........"};
    EXPECT_EQ(draw_a(&advance), ring);
    EXPECT_EQ(advance, c.face ? 5 : 8);
    std::memset(mem.span(pc::FarPtr{0, 0xB800}, 0x4000).data(), 0, 0x4000);
    c.apply(*this);
    EXPECT_EQ(draw_a(&advance), c.rows);
    EXPECT_EQ(advance, c.advance);
  }
}

}  // namespace
}  // namespace gk::testing

namespace gk::testing {
namespace {

// A font that lies in video memory, where the text goes: each character
// drawn inverts bytes of the glyphs the next ones read, or of the font's
// header (from the pen at the screen's top left the first character breaks
// the signature, and the rest must draw nothing). A string must draw
// exactly what its characters drawn one call at a time draw.
TEST_F(FontCacheTest, AStringOverItsOwnFontDrawsLikeItsCharactersOneByOne) {
  const pc::FarPtr in_video{0, 0xB800};
  const std::string text = "AAAABA";
  const struct {
    const char* over;
    uint16_t x, y;
  } pens[] = {
      // Row 2 of the screen holds the glyphs from its 16th byte on.
      {"the glyphs", 128, 2},
      // Rows 0 and 2 hold the header's first 80 bytes and its last 16.
      {"the header", 0, 2},
  };
  for (const auto& pen : pens) {
    std::vector<uint8_t> by_string, by_chars;
    for (bool whole_string : {true, false}) {
      std::memset(mem.span(in_video, 0x4000).data(), 0, 0x4000);
      put(in_video, small_font(RING));
      call(Op::SET_FONT, {lo(in_video), hi(in_video)});
      call(Op::SET_TEXT_MODE, {N_INVERT});
      call(Op::MOVE_TO, {pen.x, pen.y});
      if (whole_string) {
        const pc::FarPtr s = string(text);
        call(Op::DRAW_STRING, {lo(s), hi(s), POINTER_MARK});
      } else {
        for (char c : text) call(Op::DRAW_CHAR, {uint16_t(c)});
      }
      (whole_string ? by_string : by_chars) = video();
    }
    EXPECT_TRUE(by_string == by_chars) << pen.over;
    EXPECT_TRUE(by_string != std::vector<uint8_t>(by_string.size(), 0)) << pen.over;
  }
}

}  // namespace
}  // namespace gk::testing
