// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/draw/graphics_state.h"
#include "tests/programs_draw_buffers/screen_checks.h"

namespace vellomatic {
namespace {

using testing::DrawPc;
using testing::paint_rule;

bool speckle(int x, int y) { return (x * 5 + y * 11) % 7 < 3; }

// Entered by "F" or the F2 menu's Fat Bits, left with Enter without an
// edit: the piece goes through the magnification and the reduction and
// comes back as it was, and so does every other dot of the screen, the
// status line included; the UNDO copy is the screen as it was before the
// zoom.
TEST(fat_bits, EnteredAndLeftWithoutAnEditChangeNothing) {
  for (const char* entry : {"Shift+f", "F2 F5 Enter"}) {
    DrawPc v;
    host::ScreenDots before;
    v.start().then([&] {
      paint_rule(0, 0, 639, 187, speckle);
      before = v.dots();
    });
    v.key(entry).key("Ins").then([&] {
      const host::ScreenDots d = v.dots();
      EXPECT_TRUE(d.at(7, 7) && d.at(513, 187)) << entry << ": the zoom area is shown";
    });
    v.key("F10").key("Enter").then([&] {
      EXPECT_TRUE(testing::same_dots(v.dots(), before)) << entry;
      const std::vector<uint8_t> undo = v.screen_save_lines();
      for (int y = 0; y < 188; ++y)
        for (int x = 0; x < 640; ++x)
          ASSERT_EQ(v.dot(undo, x, y), int(before.at(x, y))) << "UNDO copy at " << x << "," << y;
    });
    v.finish().run_to_exit();
  }
}

// Cells painted with the fat cursor: on the grid, after shifted moves that
// put the cell across two grid cells (the reduction takes the dot whose
// cell centre it covers), and cleared again.
TEST(fat_bits, CellsPaintedAndClearedOnAndOffTheGrid) {
  const struct {
    const char* what;
    const char* keys;
    std::vector<KernelPoint> set;  // dots of the piece that come out set
  } cases[] = {
      {"Ins at the start", "Ins", {{0, 0}}},
      {"F2 moves right and paints", "F2 F2 F4", {{1, 0}, {2, 0}, {2, 1}}},
      {"five dots right: still covers the first centre", "Shift+Right Shift+Right Shift+Right Shift+Right Shift+Right Ins", {{0, 0}}},
      {"six dots right: covers the second", "Shift+Right Shift+Right Shift+Right Shift+Right Shift+Right Shift+Right Ins", {{1, 0}}},
      {"four dots down: covers the second row", "Shift+Down Shift+Down Shift+Down Shift+Down Ins", {{0, 1}}},
      {"painted, moved, painted, cleared", "Ins Right Ins F5", {{1, 0}}},
      {"keys stop at the zoom area's edge", "End End End Ins", {{0, 3}}},
  };
  for (const auto& c : cases) {
    DrawPc v;
    host::ScreenDots before;
    v.start().move(300, 60).then([&] { before = v.dots(); });
    v.type("F").key("Ins").key(c.keys).key("Enter").then([&] {
      host::ScreenDots want = before;
      for (const KernelPoint& p : c.set) want.set(300 + p.x, 60 + p.y, true);
      const host::ScreenDots got = v.dots();
      for (int y = 0; y < 188; ++y)
        for (int x = 0; x < 640; ++x)
          ASSERT_EQ(got.at(x, y), want.at(x, y)) << c.what << " at " << x << "," << y;
    });
    v.finish().run_to_exit();
  }
}

// A stamp put leaves the fill mode at the user's write mode; the fat bits
// still paint and clear their cells outright.
TEST(fat_bits, CellsClearAfterAStampPutInOverlay) {
  DrawPc v;
  host::ScreenDots before;
  v.start().key("F6 F6 Enter").type("9").script("mouse 10 10\ndown left\nmouse 20 20\nup left\n");
  v.script("click right\nmouse 400 20\nclick left\n").move(300, 60).then([&] { before = v.dots(); });
  v.type("F").key("Ins").key("Ins Right Ins Left Del").key("Enter").then([&] {
    host::ScreenDots want = before;
    want.set(301, 60, true);
    EXPECT_TRUE(testing::same_dots(v.dots(), want, 188)) << "the drawing; the status line names the pencil now";
  });
  v.finish().run_to_exit();
}

// A piece at the right or bottom edge reaches past the screen: only its dots
// on the drawing area change, and the status line stays whole.
TEST(fat_bits, PiecesPastTheEdges) {
  const struct {
    const char* what;
    int x, y;
    const char* keys;
    KernelPoint changed;  // on the screen
  } cases[] = {
      {"at x 639", 639, 50, "Ins F2", {639, 50}},
      {"reaching into the status line", 300, 180, "Ins Down Down Down Down Down Down Down Down Down Down Ins", {300, 180}},
  };
  for (const auto& c : cases) {
    DrawPc v;
    host::ScreenDots before;
    v.start().move(c.x, c.y).then([&] { before = v.dots(); });
    v.type("F").key("Ins").key(c.keys).key("Enter").then([&] {
      host::ScreenDots want = before;
      want.set(c.changed.x, c.changed.y, true);
      EXPECT_TRUE(testing::same_dots(v.dots(), want)) << c.what;
    });
    v.finish().run_to_exit();
  }
}

}  // namespace
}  // namespace vellomatic
