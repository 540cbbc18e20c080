// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/core/page.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/stamp_tool.h"
#include "tests/programs_draw_buffers/screen_checks.h"

namespace vellomatic {
namespace {

using testing::DrawPc;
using testing::paint_rule;

bool stripes(int x, int y) { return (x + y) % 3 == 0; }
bool bars(int, int y) { return y % 2 == 0; }

// A drag with the left button from one dot to another.
std::string drag(int x0, int y0, int x1, int y1) {
  return "mouse " + std::to_string(x0) + " " + std::to_string(y0) + "\ndown left\nmouse " +
         std::to_string(x1) + " " + std::to_string(y1) + "\nup left\n";
}

bool frame_dot(int x, int y, int left, int top, int right, int bottom) {
  const bool inside = x >= left && x <= right && y >= top && y <= bottom;
  return inside && (x == left || x == right || y == top || y == bottom);
}

// "8" cuts a dragged rectangle to the background; a right click shows the
// stamp's outline, which follows the cursor; a left click puts the stamp
// with its top-left corner at the cursor and takes the outline away.
TEST(stamp_tool, CutOutlineAndPut) {
  DrawPc v;
  v.start().then([&] { paint_rule(200, 50, 239, 69, stripes); });
  v.type("8").script(drag(200, 50, 239, 69)).then([&] {
    const host::ScreenDots d = v.dots();
    for (int y = 50; y <= 69; ++y)
      for (int x = 200; x <= 239; ++x) ASSERT_FALSE(d.at(x, y)) << "cut at " << x << "," << y;
  });
  v.script("click right\nmouse 400 100\n").then([&] {
    const host::ScreenDots d = v.dots();
    for (int y = 95; y <= 125; ++y)
      for (int x = 395; x <= 445; ++x)
        ASSERT_EQ(d.at(x, y), frame_dot(x, y, 400, 100, 439, 119)) << "outline at " << x << "," << y;
  });
  v.script("mouse 300 140\n").then([&] {
    const host::ScreenDots d = v.dots();
    EXPECT_FALSE(d.at(400, 100)) << "the outline left its old place";
    EXPECT_TRUE(d.at(300, 140) && d.at(339, 159)) << "and follows the cursor";
  });
  v.script("click left\n").then([&] {
    const host::ScreenDots d = v.dots();
    for (int y = 135; y <= 165; ++y)
      for (int x = 295; x <= 345; ++x) {
        const bool in = x >= 300 && x <= 339 && y >= 140 && y <= 159;
        ASSERT_EQ(d.at(x, y), in && stripes(x - 300, y - 140)) << x << "," << y;
      }
  });
  v.finish().run_to_exit();
}

// A key outside the drawing tools' table leaves the insert without a put,
// and the outline goes with it.
TEST(stamp_tool, InsertLeftByAKeyLeavesNoOutline) {
  DrawPc v;
  host::ScreenDots before;
  v.start().then([&] { paint_rule(200, 50, 239, 69, stripes); });
  v.type("9").script(drag(200, 50, 239, 69)).then([&] { before = v.dots(); });
  v.script("click right\nmouse 400 100\n").type("x").then([&] {
    EXPECT_TRUE(testing::same_dots(v.dots(), before, 188));
  });
  v.finish().run_to_exit();
}

// The stamp combines with the drawing under it by the write mode chosen in
// the attribute box (F6 steps it: N Replace, N Overlay, N Invert, N Erase).
TEST(stamp_tool, PutsInTheUsersWriteMode) {
  const struct {
    const char* steps;
    bool (*rule)(bool s, bool d);
  } cases[] = {
      {"F6", [](bool s, bool d) { return s || d; }},        // N Overlay
      {"F6 F6 F6", [](bool s, bool d) { return d && !s; }},  // N Erase
  };
  for (const auto& c : cases) {
    DrawPc v;
    v.start().then([&] {
      paint_rule(100, 40, 129, 59, stripes);
      paint_rule(300, 90, 329, 109, bars);
    });
    v.key("F6").key(c.steps).key("Enter");
    v.type("9").script(drag(100, 40, 129, 59)).script("click right\nmouse 300 90\nclick left\n");
    v.then([&] {
      const host::ScreenDots d = v.dots();
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
          ASSERT_EQ(d.at(300 + x, 90 + y), c.rule(stripes(x, y), bars(x, y))) << c.steps << " at " << x << "," << y;
          ASSERT_EQ(d.at(100 + x, 40 + y), stripes(x, y)) << "copied, not cut";
        }
    });
    v.finish().run_to_exit();
  }
}

// Fast Insert from the copy/drag menu after "9" has started again without
// a new selection puts from the emptied buffer: nothing.
TEST(stamp_tool, FastInsertAfterARestartPutsNothing) {
  DrawPc v;
  v.start().then([&] { paint_rule(100, 40, 129, 59, stripes); });
  v.type("9").script(drag(100, 40, 129, 59)).type("9");
  v.key("F2 F4 Enter F3 Enter").script("mouse 300 90\nclick left\n").then([&] {
    const host::ScreenDots d = v.dots();
    for (int y = 85; y <= 115; ++y)
      for (int x = 295; x <= 335; ++x) ASSERT_FALSE(d.at(x, y)) << x << "," << y;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(d.at(100 + x, 40 + y), stripes(x, y));
  });
  v.finish().run_to_exit();
}

// "C" copies a rectangle into the putty; "P" stretches it into a dragged
// rectangle twice as wide: every dot twice across, once down.
TEST(putty_tool, PutTwiceAsWideDoublesAcross) {
  const auto pattern = [](int x, int y) { return (x * 7 + y * 3) % 5 < 2; };
  DrawPc v;
  v.start().then([&] { paint_rule(50, 20, 89, 39, pattern); });
  v.type("C").script(drag(50, 20, 90, 40)).type("P").script(drag(200, 100, 280, 120)).then([&] {
    const host::ScreenDots d = v.dots();
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x)
        ASSERT_EQ(d.at(200 + x, 100 + y), pattern(x / 2, y)) << x << "," << y;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(d.at(50 + x, 20 + y), pattern(x, y)) << "copied, not cut";
  });
  v.finish().run_to_exit();
}

// "D" cuts the rectangle; a right click in the tool puts the putty, and the
// target's bottom stops at row 186 above the status line.
TEST(putty_tool, DragCutsAndTheTargetStaysAboveTheStatusLine) {
  DrawPc v;
  v.start().then([&] { paint_rule(50, 20, 89, 39, [](int, int) { return true; }); });
  v.type("D").script(drag(50, 20, 90, 40)).then([&] {
    const host::ScreenDots d = v.dots();
    for (int y = 20; y <= 40; ++y)
      for (int x = 50; x <= 90; ++x) ASSERT_FALSE(d.at(x, y)) << "cut at " << x << "," << y;
  });
  v.script("click right\n" + drag(300, 150, 340, 199)).then([&] {
    const host::ScreenDots d = v.dots();
    EXPECT_TRUE(d.at(300, 150) && d.at(339, 185));
    EXPECT_FALSE(d.at(300, 186)) << "the target ends at row 186";
    EXPECT_FALSE(d.at(340, 150));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
