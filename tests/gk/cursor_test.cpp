// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "pc/devices/cga.h"

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

struct CursorTest : KernelFixture {
  CursorTest() { open_screen(); }
  void move(int x, int y) { call(Op::MOVE_CURSOR, {uint16_t(x), uint16_t(y)}); }
};

TEST_F(CursorTest, ShownThenHiddenLeavesVideoMemoryAsItWas) {
  struct Place {
    int x, y;
  } places[] = {{320, 100}, {0, 0}, {639, 199}, {3, 197}};
  for (int style : {0, 2, 3, 9})
    for (const Place& p : places) {
      scribble_video(31);
      call(Op::SET_CURSOR_STYLE, {uint16_t(style)});
      move(p.x, p.y);
      const auto before = video();
      call(Op::SHOW_CURSOR);
      EXPECT_TRUE(video() != before) << "style " << style << " shows at " << p.x << "," << p.y;
      move(p.x + 5, p.y - 3);
      call(Op::SET_CURSOR_STYLE, {uint16_t(style == 2 ? 3 : 2)});
      call(Op::HIDE_CURSOR);
      EXPECT_TRUE(video() == before) << "style " << style << " at " << p.x << "," << p.y;
    }
}

TEST_F(CursorTest, ShowIsAFlagNotACount) {
  const auto blank = video();
  move(100, 100);
  for (int i = 0; i < 3; ++i) call(Op::HIDE_CURSOR);
  call(Op::SHOW_CURSOR);
  const auto shown = video();
  EXPECT_TRUE(shown != blank) << "one show after several hides shows it";
  call(Op::SHOW_CURSOR);
  EXPECT_TRUE(video() == shown) << "a second show draws nothing more";
  call(Op::HIDE_CURSOR);
  EXPECT_TRUE(video() == blank);
}

// The dots each shape inverts, row by row from the hot spot's row minus the
// hot spot: bit 15 is the column hot_x dots left of the position.
struct Shape {
  int style, hot_x, hot_y;
  std::vector<uint16_t> rows;
};
const Shape SHAPES[] = {
    {0, 0, 0, {0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xF800, 0xD800, 0x8C00,
               0x0C00, 0x0600}},
    {2, 7, 7, {0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0000, 0x0000, 0xF83E, 0x0000, 0x0000,
               0x0100, 0x0100, 0x0100, 0x0100, 0x0100}},
    {3, 4, 3, {0xFFC0, 0x8040, 0x8040, 0x8040, 0x8040, 0x8040, 0xFFC0}},
};

// Every dot of every shape lands where its image says, at every offset
// within a byte and where the screen's edges cut it, and nothing else moves.
TEST_F(CursorTest, InvertsExactlyTheShapesDotsClippedToTheScreen) {
  const int xs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 317, 322, 630, 632, 635, 638, 639};
  const int ys[] = {0, 2, 7, 100, 190, 197, 199};
  for (const Shape& shape : SHAPES)
    for (int x : xs)
      for (int y : ys) {
        call(Op::HIDE_CURSOR);
        scribble_video(7);
        call(Op::SET_CURSOR_STYLE, {uint16_t(shape.style)});
        move(x, y);
        std::vector<uint8_t> expected = video();
        for (size_t row = 0; row < shape.rows.size(); ++row)
          for (int col = 0; col < 16; ++col) {
            const int dx = x - shape.hot_x + col, dy = y - shape.hot_y + int(row);
            if (!((shape.rows[row] >> (15 - col)) & 1) || dx < 0 || dx > 639 || dy < 0 || dy > 199)
              continue;
            expected[pc::cga_graphics_offset(dx, dy)] ^= uint8_t(0x80 >> (dx & 7));
          }
        call(Op::SHOW_CURSOR);
        EXPECT_TRUE(video() == expected) << "style " << shape.style << " at " << x << "," << y;
      }
}

// Drawing and reading dots while the cursor is shown sees the screen, not
// the cursor, and leaves no trace of it.
TEST_F(CursorTest, DrawingUnderTheShownCursorIsUndisturbed) {
  scribble_video(32);
  const pc::FarPtr r = rect(90, 90, 110, 110);
  call(Op::SET_FILL_MODE, {N_INVERT});
  call(Op::FILL_RECT, {lo(r), hi(r), 1});
  const auto reference = video();
  const uint16_t under = call16(Op::GET_PIXEL, {100, 100});
  call(Op::FILL_RECT, {lo(r), hi(r), 1});

  call(Op::SET_CURSOR_STYLE, {3});
  move(100, 100);
  call(Op::SHOW_CURSOR);
  call(Op::FILL_RECT, {lo(r), hi(r), 1});
  EXPECT_EQ(call16(Op::GET_PIXEL, {100, 100}), under);
  call(Op::HIDE_CURSOR);
  EXPECT_TRUE(video() == reference);
}

}  // namespace
}  // namespace gk::testing
