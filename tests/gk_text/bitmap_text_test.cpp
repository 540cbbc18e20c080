// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/gk_text/text_fixture.h"

namespace gk::text {
namespace {

using Picture = std::vector<std::string>;

// Each test gets a newly built fixture with the tiny bitmap font loaded, so what one test leaves
// in the state does not reach the next. Within a test the state and the bitmap persist from draw
// to draw, which is why the loops set each field they vary and repaint before comparing dots.
struct BitmapText : TextFixture {
  BitmapText() { load(tiny_bitmap_font()); }
};

// The cell hangs on the pen: its left column is the pen's, and its fifth row is the pen's row, so
// one row lies below. A mode acts on the cell's clear source dots too. In I Replace the top row of
// 'L' has only column 1 set, so column 1 comes out clear and columns 2 to 4 set; the sixth row has
// no glyph dots and comes out set across the cell.
TEST_F(BitmapText, EachWriteModeOverTheCell) {
  // 'L' at pen (1, 5) over a destination with columns 2 and 3 set; the cell
  // is columns 1..4, rows 1..6. Columns 0 and 5 are never touched.
  struct Case {
    WriteMode mode;
    Picture expected;
  } cases[] = {
      {N_REPLACE, {".#....", ".#....", ".#....", ".#....", ".###..", "......"}},
      {N_OVERLAY, {".###..", ".###..", ".###..", ".###..", ".###..", "..##.."}},
      {N_INVERT, {".###..", ".###..", ".###..", ".###..", ".#....", "..##.."}},
      {N_ERASE, {"..##..", "..##..", "..##..", "..##..", "......", "..##.."}},
      {I_REPLACE, {"..###.", "..###.", "..###.", "..###.", "....#.", ".####."}},
      {I_OVERLAY, {"..###.", "..###.", "..###.", "..###.", "..###.", ".####."}},
      {I_INVERT, {"....#.", "....#.", "....#.", "....#.", "..###.", ".#..#."}},
      {I_ERASE, {"......", "......", "......", "......", "..##..", "......"}},
  };
  for (const Case& c : cases) {
    // The result depends on the dots already there, so each mode needs the two-column pattern
    // back.
    paint(Picture(8, "..##.."), 0);
    state.mode = c.mode;
    draw('L', 1, 5);
    EXPECT_EQ(picture(1, 6, 6), c.expected) << "mode " << c.mode;
    EXPECT_EQ(picture(0, 1, 6), Picture{"..##.."}) << "row above the cell, mode " << c.mode;
    EXPECT_EQ(picture(7, 1, 6), Picture{"..##.."}) << "row below the cell, mode " << c.mode;
  }
}

// An underline starts at row 5 + 1 + gap, so gap 3 gives row 9; the double one adds a line two
// rows further down, rows 7 and 9 for gap 1. Italic moves a row right by half its height above the
// pen's row, rounded down: 4, 3, 2, 1 and 0 rows up give 2, 1, 1, 0 and 0 dots.
TEST_F(BitmapText, FacesAndUnderlines) {
  // 'L' at pen (1, 5) on a clear bitmap in N Overlay; rows 1..9 shown.
  struct Case {
    const char* name;
    unsigned face;
    int underline, gap;
    Picture expected;
  } cases[] = {
      {"plain", 0, 0, 0,
       {".#......", ".#......", ".#......", ".#......", ".###....", "........", "........",
        "........", "........"}},
      {"bold", FACE_BOLD, 0, 0,
       {".##.....", ".##.....", ".##.....", ".##.....", ".####...", "........", "........",
        "........", "........"}},
      {"italic leans one dot in two rows", FACE_ITALIC, 0, 0,
       {"...#....", "..#.....", "..#.....", ".#......", ".###....", "........", "........",
        "........", "........"}},
      {"strikeout", FACE_STRIKEOUT, 0, 0,
       {".#......", ".#......", ".#......", ".####...", ".###....", "........", "........",
        "........", "........"}},
      {"single, gap 0", FACE_UNDERLINE, 1, 0,
       {".#......", ".#......", ".#......", ".#......", ".###....", ".####...", "........",
        "........", "........"}},
      {"single, gap 3", FACE_UNDERLINE, 1, 3,
       {".#......", ".#......", ".#......", ".#......", ".###....", "........", "........",
        "........", ".####..."}},
      {"double, gap 1", FACE_UNDERLINE, 2, 1,
       {".#......", ".#......", ".#......", ".#......", ".###....", "........", ".####...",
        "........", ".####..."}},
      {"dotted, gap 0", FACE_UNDERLINE, 3, 0,
       {".#......", ".#......", ".#......", ".#......", ".###....", "..#.#...", "........",
        "........", "........"}},
      {"kind 0 draws no underline", FACE_UNDERLINE, 0, 0,
       {".#......", ".#......", ".#......", ".#......", ".###....", "........", "........",
        "........", "........"}},
      {"underline spans the proportional advance", FACE_UNDERLINE | FACE_PROPORTIONAL, 1, 0,
       {".#......", ".#......", ".#......", ".#......", ".###....", ".####...", "........",
        "........", "........"}},
  };
  for (const Case& c : cases) {
    paint(Picture(ROWS, std::string(WIDTH, '.')));
    state.face = c.face;
    state.underline = c.underline;
    state.underline_gap = c.gap;
    draw('L', 1, 5);
    EXPECT_EQ(picture(1, 9, 8), c.expected) << c.name;
  }
}

// Paths are in tenths of a degree, counterclockwise, while y grows downwards: 900 moves the pen
// up, so dy is -4. A negative path wraps, so -900 steps like 2700. A proportional 'I' advances 2
// instead of the cell's 4, and bold adds one dot to make 3.
TEST_F(BitmapText, AdvanceAlongEachPath) {
  struct Case {
    int path;
    unsigned face;
    uint8_t c;
    int dx, dy;
  } cases[] = {
      {0, 0, 'L', 4, 0},     {900, 0, 'L', 0, -4},   {1800, 0, 'L', -4, 0},
      {2700, 0, 'L', 0, 4},  {0, FACE_PROPORTIONAL, 'I', 2, 0},
      {900, FACE_PROPORTIONAL, 'I', 0, -2},           {1800, FACE_PROPORTIONAL, 'I', -2, 0},
      {2700, FACE_PROPORTIONAL, 'I', 0, 2},           {0, 0, 'I', 4, 0},
      {0, FACE_PROPORTIONAL | FACE_BOLD, 'I', 3, 0},  {-900, 0, 'L', 0, 4},
      {0, 0, 'A', 4, 0},  // outside the font: an empty cell
  };
  for (const Case& c : cases) {
    state.path = c.path;
    state.face = c.face;
    // Only the returned step is checked, so the drawings may pile up.
    const Advance a = draw(c.c, 8, 6);
    EXPECT_EQ(a.dx, c.dx) << "path " << c.path << " face " << c.face << " char " << c.c;
    EXPECT_EQ(a.dy, c.dy) << "path " << c.path << " face " << c.face << " char " << c.c;
  }
}

// A dot i to the right and j up in the upright glyph lands at (x - j, y - i) for 900, (x + j, y +
// i) for 2700 and (x - i, y + j) for 1800. With the pen at (6, 8) and path 900, the tip of the
// foot (i = 2, j = 0) is at (6, 6).
TEST_F(BitmapText, GlyphsTurnWithThePath) {
  // 'L' turned: upwards the stem runs left along the pen's row and the foot
  // rises; downwards the stem runs right and the foot hangs; leftwards the
  // glyph stands on its head.
  struct Case {
    int path;
    // The pen, then the first row compared, one above the glyph's highest dot so that a clear
    // margin is checked too.
    int x, y, top;
    Picture expected;
  } cases[] = {
      {900, 6, 8, 5, {"........", "......#.", "......#.", "..#####.", "........"}},
      {2700, 2, 4, 3, {"........", "..#####.", "..#.....", "..#.....", "........"}},
      {1800, 6, 4, 3,
       {"........", "....###.", "......#.", "......#.", "......#.", "......#.", "........"}},
  };
  for (const Case& c : cases) {
    paint(Picture(ROWS, std::string(WIDTH, '.')));
    state.path = c.path;
    draw('L', c.x, c.y);
    EXPECT_EQ(picture(c.top, int(c.expected.size()), 8), c.expected) << "path " << c.path;
  }
}

}  // namespace
}  // namespace gk::text
