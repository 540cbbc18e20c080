// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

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
