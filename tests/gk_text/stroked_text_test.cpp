// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/gk_text/text_fixture.h"

namespace gk::text {
namespace {

using Dots = std::vector<std::pair<int, int>>;

// Every test draws with the stroked font at its own cell size, 10 x 20, so one font unit is one
// dot until a test changes the size. Tests set fields of the shared state before calling draw,
// then compare the dots left in the bitmap.
struct StrokedText : TextFixture {
  StrokedText() {
    load(tiny_stroked_font());
    state.char_width = 10;
    state.char_height = 20;
    state.mode = N_OVERLAY;
  }
  // Rows are scanned from the top and columns from the left, so the list is ordered by y, then x.
  // Expected lists must be built in that order to compare equal.
  Dots dots() {
    Surface s = surface();
    Dots out;
    for (int y = 0; y < ROWS; ++y)
      for (int x = 0; x < WIDTH; ++x)
        if (s.get(x, y)) out.emplace_back(x, y);
    return out;
  }
  // Both ends are included: y0 = 15 and y1 = 30 give 16 dots.
  static Dots run(int x, int y0, int y1) {
    Dots out;
    for (int y = y0; y <= y1; ++y) out.emplace_back(x, y);
    return out;
  }
};

TEST_F(StrokedText, ScalesToTheCharacterSize) {
  // 'I' is a stroke 15 units up from x = 5 of a 10 x 20 unit cell.
  struct Case {
    int width, height;
    unsigned face;
    Dots expected;
    int dx;
  } cases[] = {
      {10, 20, 0, run(15, 15, 30), 10},
      {20, 40, 0, run(20, 0, 30), 20},
      {20, 40, FACE_PROPORTIONAL, run(20, 0, 30), 20},
      {30, 20, FACE_PROPORTIONAL, run(25, 15, 30), 30},
  };
  for (const Case& c : cases) {
    // Overlay leaves earlier dots set, so each case has to start from a blank bitmap.
    paint(std::vector<std::string>(ROWS, std::string(WIDTH, '.')));
    state.char_width = c.width;
    state.char_height = c.height;
    state.face = c.face;
    // At 20 x 40 both scales are 2: the stroke stands at 10 + 5 * 2 = 20 and reaches up to 30 - 15
    // * 2 = 0. At 30 x 20 only x is stretched, to 10 + 5 * 3 = 25.
    const Advance a = draw('I', 10, 30);
    EXPECT_EQ(dots(), c.expected) << c.width << " x " << c.height;
    EXPECT_EQ(a.dx, c.dx) << c.width << " x " << c.height;
    EXPECT_EQ(a.dy, 0);
  }
}

TEST_F(StrokedText, ProportionalAdvanceIsTheGlyphsOwnScaled) {
  state.face = FACE_PROPORTIONAL;
  state.char_width = 25;  // 2.5 dots a unit: '.' advances 4 units
  EXPECT_EQ(draw('.', 10, 30).dx, 10);
  state.face = 0;
  EXPECT_EQ(draw('.', 10, 30).dx, 25) << "fixed spacing advances by the width";
}

TEST_F(StrokedText, SlantLeansTheUprightAxis) {
  // Angles are in tenths of a degree, so this is 45 degrees. The stroke keeps its length: 15 *
  // 0.707 is about 10.6, rounded to 11 dots across and 11 up, which makes 12 dots with both ends.
  // The top row is scanned first, so front() is the upper end.
  state.slant = 450;
  draw('I', 10, 30);
  const Dots d = dots();
  ASSERT_EQ(d.size(), 12u) << "one diagonal dot per row from (15, 30) to (26, 19)";
  EXPECT_EQ(d.front(), std::make_pair(26, 19));
  EXPECT_EQ(d.back(), std::make_pair(15, 30));
}

TEST_F(StrokedText, TurnedAQuarterUp) {
  // A quarter turn maps right to up and up to left. The stroke's offset of 5 to the right becomes
  // row 30 - 5 = 25, its 15 units up become columns 30 down to 15, and the advance of 10 becomes
  // dy = -10.
  state.path = 900;
  const Advance a = draw('I', 30, 30);
  Dots expected;
  for (int x = 15; x <= 30; ++x) expected.emplace_back(x, 25);
  EXPECT_EQ(dots(), expected) << "the upright stroke lies down, pointing left";
  EXPECT_EQ(a.dx, 0);
  EXPECT_EQ(a.dy, -10);
}

TEST_F(StrokedText, EveryDotOfAGlyphChangesOnce) {
  // The two strokes of 'X' share their crossing dot; in N Invert it must
  // still come out set, and a second draw must take the glyph off again.
  state.mode = N_OVERLAY;
  draw('X', 10, 30);
  const Dots overlay = dots();
  paint(std::vector<std::string>(ROWS, std::string(WIDTH, '.')));
  state.mode = N_INVERT;
  draw('X', 10, 30);
  EXPECT_EQ(dots(), overlay);
  draw('X', 10, 30);
  EXPECT_TRUE(dots().empty());
  draw('.', 10, 30);
  // The cell is 10 wide and the glyph 4, so 3 dots of margin go on the left: 10 + 3 + 2 = 15.
  EXPECT_EQ(dots(), (Dots{{15, 30}})) << "a one-point stroke is a dot, centred in a fixed cell";
}

TEST_F(StrokedText, OnlyStrokeDotsTakePart) {
  paint(std::vector<std::string>(ROWS, std::string(WIDTH, '#')));
  state.mode = I_REPLACE;
  draw('I', 10, 30);
  EXPECT_EQ(dots_set(), WIDTH * ROWS - 16) << "the 16 stroke dots are cleared, nothing else";
  state.mode = I_OVERLAY;
  // This stroke falls at x = 35, away from the one already cleared, so the count would drop if it
  // cleared any dot.
  draw('I', 30, 30);
  EXPECT_EQ(dots_set(), WIDTH * ROWS - 16) << "no background to write";
}

TEST_F(StrokedText, NoSizeDrawsNothing) {
  // The height stays 20, so a zero width alone must be enough to suppress the stroke.
  state.char_width = 0;
  const Advance a = draw('I', 10, 30);
  EXPECT_TRUE(dots().empty());
  EXPECT_EQ(a.dx, 0);
}

}  // namespace
}  // namespace gk::text
