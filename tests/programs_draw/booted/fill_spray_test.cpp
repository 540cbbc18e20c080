// SPDX-License-Identifier: MIT
// The seed fills, the spray can and the eraser.

#include <gtest/gtest.h>

#include <sstream>

#include "pc/bios/key_ring.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/seed_fill.h"
#include "tests/programs_draw/booted/draw_pc.h"

namespace vellomatic {
namespace {

using testing::DrawPc;

// Both corners of the box belong to the frame: (50, 50, 80, 70) is 31 dots wide and 21 high and
// leaves 29 x 19 dots inside. The counts in the fill tests rest on this.
void frame(int l, int t, int r, int b) {
  KernelRect box{int16_t(l), int16_t(t), int16_t(r), int16_t(b)};
  gk_pen_normal();
  gk_frame_rect(box);
}

void line(int x0, int y0, int x1, int y1) {
  gk_pen_normal();
  gk_move_to(int16_t(x0), int16_t(y0));
  gk_line_to(int16_t(x1), int16_t(y1));
}

// A frame with teeth hanging from its top every third column: the row
// under the teeth splits into 100 runs and more.
void comb() {
  frame(10, 10, 400, 100);
  // Teeth stand at x 12, 15 and so on to 399 and end at row 80, so rows 81..99 stay open below
  // them. Column 11 and the two-dot gaps between the teeth make 130 separate runs.
  for (int x = 12; x < 400; x += 3) line(x, 11, x, 80);
}
// 387 / 3 is 129 steps from the first tooth to the last, so there are 130 teeth. Keep the 12, 399
// and 3 in step with the loop in comb().
constexpr int COMB_TEETH = (399 - 12) / 3 + 1;
// Columns 11..399 by rows 11..99. The teeth are counted too, because their dots are set just like
// the filled ones.
constexpr int COMB_INSIDE = 389 * 89;

// A fill run from inside the program, with the keys already typed.
void fill_with_keys_waiting(DrawPc& v, std::initializer_list<uint16_t> keys, int x, int y) {
  pc::KeyRing ring(v.memory());
  // The keys go in before the fill starts, so they are already waiting when it first looks at the
  // keyboard.
  for (uint16_t k : keys) ring.push(k);
  // The cursor is drawn in the same video memory, so it has to be off while the fill reads and
  // changes dots there.
  gk_hide_cursor();
  gk_pen_normal();
  gk_set_pen_mode(N_INVERT);
  solid_seed_fill(int16_t(x), int16_t(y));
  gk_show_cursor();
}

TEST(seed_fill, AClosedOutlineIsFilledWhole) {
  DrawPc v;
  v.start().then([&] { frame(50, 50, 80, 70); });
  v.key("!").click(60, 60).then([&] {
    EXPECT_EQ(v.count_dots(51, 51, 79, 69), 29 * 19);
    // 551 dots inside plus 100 of outline: two sides of 31 and, without the corners, two of 19.
    // Counting the whole drawing area also shows that nothing was filled outside.
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 29 * 19 + 2 * 31 + 2 * 19);
    EXPECT_TRUE(v.shows_tool("  Smart Solid Seed  "));
  });
  v.finish().run_to_exit();
}

TEST(seed_fill, ASlantedOutlineLeaksBetweenItsCornerDots) {
  DrawPc v;
  v.start().then([&] {
    // At 45 degrees each step goes one across and one down, so neighbouring dots of the outline
    // touch only at their corners. The dot checked at (20, 20) lies far outside the diamond.
    line(300, 50, 350, 100);
    line(350, 100, 300, 150);
    line(300, 150, 250, 100);
    line(250, 100, 300, 50);
  });
  v.key("!").click(300, 100).then([&] { EXPECT_EQ(v.dot_at(20, 20), 1) << "the fill got out"; });
  v.finish().run_to_exit();
}

// Row 0 is never scanned as a neighbour, so only a seed in it fills it.
TEST(seed_fill, TheWholeAreaLeavesColumnsZeroAndTheLastTwoAndRowZeroClear) {
  DrawPc v;
  v.start().key("!").click(320, 100).then([&] {
    EXPECT_EQ(v.count_dots(0, 0, 0, 187), 0);
    EXPECT_EQ(v.count_dots(638, 0, 639, 187), 0);
    EXPECT_EQ(v.count_dots(0, 0, 639, 0), 0);
    EXPECT_EQ(v.count_dots(1, 1, 637, 187), 637 * 187) << "everything else";
  });
  v.finish().run_to_exit();
}

TEST(seed_fill, ARegionNeedingMoreThanAHundredPendingRunsIsFilledWhole) {
  DrawPc v;
  v.start().then([&] { comb(); });
  // The seed lies in the open rows under the teeth, so the fill has to climb into all 130 gaps
  // from one wide run.
  v.key("!").click(200, 95).then([&] {
    EXPECT_EQ(v.count_dots(11, 11, 399, 99), COMB_INSIDE);
    EXPECT_EQ(v.dot_at(401, 50), 0) << "nothing outside";
  });
  v.finish().run_to_exit();
}

TEST(seed_fill, APatternFillStopsWhenFourRunsArePending) {
  DrawPc v;
  v.start().then([&] {
    comb();
    // The same key "!" runs the pattern fill instead of the solid one once a seed pattern other
    // than 0 is set.
    graphics_state.seed_pattern = 4;  // even columns
  });
  v.key("!").click(200, 95).then([&] {
    EXPECT_TRUE(v.shows_tool(" Seed  Pattern Fill "));
    EXPECT_GT(v.count_dots(11, 81, 399, 99), 0) << "the rows under the teeth";
    // Rows 11..79 hold 69 dots of each tooth and nothing else. Row 80, the last one with teeth, is
    // in neither count.
    EXPECT_EQ(v.count_dots(11, 11, 399, 79), 69 * COMB_TEETH) << "none between the teeth";
    EXPECT_EQ(v.dot_at(201, 95), 0) << "odd columns stay clear";
  });
  v.finish().run_to_exit();
}

TEST(seed_fill, ALetterTypedDuringAFillIsLostAndTheSpaceBarStopsIt) {
  DrawPc v;
  v.start().then([&] {
    frame(50, 50, 80, 70);
    fill_with_keys_waiting(v, {0x1E61}, 60, 60);
    EXPECT_EQ(v.count_dots(51, 51, 79, 69), 29 * 19);
    EXPECT_TRUE(pc::KeyRing(v.memory()).empty()) << "the letter was read and dropped";

    frame(150, 50, 180, 70);
    fill_with_keys_waiting(v, {0x3920}, 160, 60);
    // The row from x 151 to 179 is 29 dots, so the fill finishes the run it started on before it
    // obeys the space.
    EXPECT_EQ(v.count_dots(151, 51, 179, 69), 29) << "the seed's row, then the space";
  });
  v.finish().run_to_exit();
}

// The spray can's 17 patterns, rows of 11 dots with the leftmost dot the
// highest of 11 bits, put at (x - 6, y - 6).
TEST(spray, EveryPatternSpraysItsDots) {
  const char* rows[17] = {
      "010 14A 0D6 212 080 52D 091 144 052 024 000", "010 142 084 212 080 524 081 104 042 028 000",
      "010 102 000 212 080 404 081 004 040 008 000", "010 100 004 000 000 400 000 000 000 008 000",
      "000 000 000 020 020 1FC 020 020 000 000 000", "020 020 020 020 020 7FF 020 020 020 020 020",
      "000 000 020 070 0F8 1FC 0F8 070 020 000 000", "020 070 0F8 1FC 3FE 7FF 3FE 1FC 0F8 070 020",
      "020 020 020 020 020 020 020 020 020 020 020", "000 000 000 000 000 7FF 000 000 000 000 000",
      "400 200 100 080 040 020 010 008 004 002 001", "7FF 401 401 401 401 401 401 401 401 401 7FF",
      "000 000 0FC 084 084 084 084 0FC 000 000 000", "0F8 104 202 401 401 401 401 401 202 104 0F8",
      "000 000 000 030 048 048 048 030 000 000 000", "421 222 124 0A8 070 7FF 070 0A8 124 222 421",
      "000 000 124 0A8 070 1FE 070 0A8 124 000 000"};
  for (int n = 0; n < 17; ++n) {
    SCOPED_TRACE(n);
    // A new PC for each pattern gives an empty drawing, so the dots of one pattern can't be
    // counted with the next.
    DrawPc v;
    v.start().then([&] { graphics_state.spray_pattern = int16_t(n); });
    v.key("Alt+1").click(100, 100).then([&] {
      std::istringstream in(rows[n]);
      const auto shown = v.drawing();
      int expected_dots = 0;
      for (int i = 0; i < 11; ++i) {
        unsigned bits = 0;
        in >> std::hex >> bits;
        for (int j = 0; j < 11; ++j) {
          const int want = (bits >> (10 - j)) & 1;
          expected_dots += want;
          EXPECT_EQ(DrawPc::dot(shown, 94 + j, 94 + i), want) << "row " << i << " column " << j;
        }
      }
      // The loop looks only at the 11 x 11 cell; the total finds dots sprayed outside it.
      EXPECT_EQ(v.count_dots(0, 0, 639, 187), expected_dots);
    });
    v.finish().run_to_exit();
  }
}

TEST(eraser, ClearsItsCellUnderTheCursor) {
  DrawPc v;
  // The filled rectangle gives the eraser a solid ground, so a cleared dot shows that the eraser
  // reached it.
  v.start().key("Alt+4").drag({{150, 80}, {250, 120}}).key("E").click(200, 100).then([&] {
    // For a click at (200, 100) the cell is 10 x 7 dots, from 4 left to 5 right and 3 above to 3
    // below. The next two checks pin its left and right edges.
    EXPECT_EQ(v.count_dots(196, 97, 205, 103), 0);
    EXPECT_EQ(v.dot_at(195, 100), 1);
    EXPECT_EQ(v.dot_at(206, 100), 1);
    EXPECT_EQ(graphics_state.last_x, 250) << "the eraser keeps where the last tool ended";
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
