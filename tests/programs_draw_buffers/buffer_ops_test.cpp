// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/draw/fat_bit_editor.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/putty_tool.h"
#include "programs/draw/stamp_tool.h"
#include "tests/programs_draw_buffers/screen_checks.h"

namespace vellomatic {
namespace {

using testing::DrawPc;
using testing::paint_rule;

// Columns 0, 3, 6 against even rows give all four pairs of source and target within a few dots:
// (0, 0) has both, (0, 1) only the stripe, (1, 0) only the bar, (1, 1) neither.
bool stripes(int x, int) { return x % 3 == 0; }
bool bars(int, int y) { return y % 2 == 0; }

// A stamp copied from one place and put on another combines with what is
// there by the write mode, dot by dot; the source stays as it was.
TEST(stamp_buffer, PutCombinesByTheWriteMode) {
  const struct {
    WriteMode mode;
    bool (*rule)(bool s, bool d);
  } cases[] = {
      {N_REPLACE, [](bool s, bool) { return s; }},
      {N_OVERLAY, [](bool s, bool d) { return s || d; }},
      {N_INVERT, [](bool s, bool d) { return s != d; }},
      {N_ERASE, [](bool s, bool d) { return d && !s; }},
  };
  for (const auto& c : cases) {
    DrawPc v;
    v.start().then([&] {
      paint_rule(100, 40, 129, 59, stripes);
      paint_rule(300, 90, 329, 109, bars);
      graphics_state.stamp_cut = 0;
      graphics_state.write_mode = c.mode;
      // Both corners belong to the stamp: 100 to 129 and 40 to 59 make 30 x 20 dots.
      save_stamp({100, 40}, {129, 59});
      put_stamp(300, 90);
      const host::ScreenDots d = v.dots();
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
          // A failed ASSERT leaves only this callback, so one wrong dot gives one message and the
          // script still runs on to its exit.
          ASSERT_EQ(d.at(300 + x, 90 + y), c.rule(stripes(x, y), bars(x, y)))
              << "mode " << c.mode << " at " << x << "," << y;
          ASSERT_EQ(d.at(100 + x, 40 + y), stripes(x, y)) << "copied, not cut";
        }
      EXPECT_FALSE(d.at(330, 90)) << "the stamp is 30 dots wide";
    });
    v.finish().run_to_exit();
  }
}

TEST(stamp_buffer, CutClearsTheAreaAndAClearedStampPutsNothing) {
  DrawPc v;
  v.start().then([&] {
    paint_rule(10, 10, 40, 30, stripes);
    graphics_state.stamp_cut = 1;
    // The corners come in reverse order, yet the put below must show the pattern unmirrored from
    // its top-left corner.
    save_stamp({40, 30}, {10, 10});  // dragged up and left
    host::ScreenDots d = v.dots();
    for (int y = 10; y <= 30; ++y)
      for (int x = 10; x <= 40; ++x) ASSERT_FALSE(d.at(x, y)) << x << "," << y;
    put_stamp(200, 100);
    // dots() returns a snapshot, so it has to be taken again after every operation.
    d = v.dots();
    for (int y = 0; y <= 20; ++y)
      for (int x = 0; x <= 30; ++x) ASSERT_EQ(d.at(200 + x, 100 + y), stripes(x, y));
    clear_stamp();
    put_stamp(400, 100);
    d = v.dots();
    for (int y = 100; y <= 120; ++y)
      for (int x = 400; x <= 430; ++x) ASSERT_FALSE(d.at(x, y));
  });
  v.finish().run_to_exit();
}

// The putty stretched into a rectangle twice as wide shows every dot twice
// across and once down.
TEST(putty_buffer, StretchTwiceAsWideDoublesAcross) {
  DrawPc v;
  v.start().then([&] {
    const auto pattern = [](int x, int y) { return (x * 7 + y * 3) % 5 < 2; };
    paint_rule(50, 20, 89, 39, pattern);
    graphics_state.putty_cut = 0;
    graphics_state.write_mode = N_REPLACE;
    // Unlike the stamp's, the second corner is left out: 50 to 90 takes columns 50 to 89, just
    // what was painted.
    copy_putty({50, 20}, {90, 40});  // 40 x 20 dots
    stretch_putty({200, 100}, {280, 120});
    const host::ScreenDots d = v.dots();
    // Halving x maps two target columns to one source column: 26 and 27 both show column 13.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x)
        ASSERT_EQ(d.at(200 + x, 100 + y), pattern(x / 2, y)) << x << "," << y;
    EXPECT_FALSE(d.at(280, 100)) << "the target's far corner is not part of it";
  });
  v.finish().run_to_exit();
}

// Magnified, each dot of the piece is a cell of 10 x 7 screen dots.
TEST(fat_bits_zoom, EachDotBecomesACell) {
  DrawPc v;
  v.start().then([&] {
    const auto pattern = [](int x, int y) { return (x + 2 * y) % 7 == 0; };
    // The piece is 50 x 25 dots, which at 10 x 7 a cell fills the 500 x 175 dots compared below.
    paint_rule(300, 60, 349, 84, pattern);
    zoom_in_piece(300, 60);
    const host::ScreenDots d = v.dots();
    // Dot (5, 1) of the piece is set, since 5 + 2 * 1 = 7, and so lights columns 60 to 69 of rows
    // 17 to 23.
    for (int y = 0; y < 175; ++y)
      for (int x = 0; x < 500; ++x)
        ASSERT_EQ(d.at(10 + x, 10 + y), pattern(x / 10, y / 7)) << x << "," << y;
    EXPECT_TRUE(d.at(7, 7) && d.at(513, 187) && d.at(7, 187)) << "the zoom area is framed";
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
