// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/core/page.h"
#include "programs/text/text_mode.h"
#include "programs/text/text_settings.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using testing::VellomaticPc;

TEST(text_mode, EnterMovesDownThenScrollsThenStopsAtTheFoot) {
  VellomaticPc v;
  v.start().key("Shift+End Enter").then([&] {
    EXPECT_EQ(text_y, 184);
    EXPECT_EQ(screen_window.window_row, 0);
  });
  v.key("Enter").then([&] {
    EXPECT_EQ(text_y, 184) << "the page moves up under the cursor";
    EXPECT_EQ(screen_window.window_row, 8);
  });
  v.repeat("PgDn", 3).repeat("Enter", 14).then([&] { EXPECT_EQ(screen_window.window_row, 500); });
  v.key("Enter").then([&] {
    EXPECT_EQ(screen_window.window_row, 500) << "500 + 8 passes the last row";
    EXPECT_EQ(text_y, 184);
  });
  v.finish().run_to_exit();
}

TEST(text_mode, StrokedFontScrollStopsAtTheLastRow) {
  VellomaticPc v;
  v.start().key("Alt+F2 Shift+End").repeat("PgDn", 3).repeat("Enter", 7).then([&] {
    EXPECT_EQ(screen_window.window_row, 500) << "388 + 7 lines of 16";
  });
  v.key("Enter").then([&] { EXPECT_EQ(screen_window.window_row, 500) << "500 + 16 passes 508"; });
  v.finish().run_to_exit();
}

TEST(text_mode, TabsGoRoundTheStops) {
  const int16_t right[] = {159, 239, 319, 399, 479, 559, 79, 159};
  const int16_t left[] = {79, 559, 479};
  VellomaticPc v;
  v.start();
  for (int16_t stop : right) v.key("Tab").then([&v, stop] { EXPECT_EQ(text_x, stop); });
  for (int16_t stop : left) v.key("Shift+Tab").then([&v, stop] { EXPECT_EQ(text_x, stop); });
  v.then([&] { EXPECT_EQ(text_y, 8) << "tabs leave the line"; });
  v.finish().run_to_exit();
}

// Shift/Down goes below the text area, down to 329 - h; what is typed there
// is clipped away and the status line stays whole.
TEST(text_mode, DotStepsBelowTheTextAreaTypeNothing) {
  VellomaticPc v;
  std::vector<uint8_t> status;
  v.start().then([&] { status = v.window_lines(187, 13); });
  v.key("Shift+End").repeat("Shift+Down", 150).then([&] { EXPECT_EQ(text_y, 321); });
  v.type("XYZ").then([&] {
    EXPECT_EQ(v.window_lines(187, 13), status);
    EXPECT_TRUE(v.all_zero(v.window_lines(0, 187)));
  });
  v.finish().run_to_exit();
}

// Past the right jump's threshold in the left half the window jumps to the
// right border and the character lands where it would have without the
// jump. With the anchor on the window stays: the same character at the same
// page position. In the stroked font's Replace mode the jump comes from
// clearing the cell one step ahead, and the glyph must still land in the
// cell that was cleared.
TEST(text_mode, RightJumpKeepsThePagePosition) {
  struct Case {
    const char* what;
    const char* setup;
    int tabs, dots;
    const char* step;
    int16_t typed_x;
  } cases[] = {
      {"default font past 480", "", 5, 0, "Right", 487},
      {"stroked Replace one step ahead", "Alt+F2 F3 F2 Enter Shift+Home", 6, 41, "", 600},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> page[2];
    for (int anchored = 0; anchored < 2; ++anchored) {
      VellomaticPc v;
      v.start().key(c.setup);
      if (anchored) v.key("Alt+F6");
      v.repeat("Tab", c.tabs).repeat("Shift+Right", c.dots).key(c.step).then([&] {
        EXPECT_EQ(text_x, c.typed_x) << c.what;
      });
      v.type("M").then([&] {
        EXPECT_EQ(screen_window.window_col, anchored ? 0 : WINDOW_COL_MAX) << c.what;
        if (!anchored) {
          EXPECT_GT(text_x, c.typed_x - 320) << c.what << ": the cursor moved left by 320 dots and advanced";
        }
      });
      v.key(anchored ? "End" : "Home").then([&] { page[anchored] = v.page_rows(0, 24, 40); });
      v.finish().run_to_exit();
    }
    EXPECT_FALSE(std::all_of(page[0].begin(), page[0].end(), [](uint8_t b) { return b == 0; })) << c.what;
    EXPECT_EQ(page[0], page[1]) << c.what;
  }
}

TEST(text_mode, MarginComesBackWithEnterAfterHome) {
  VellomaticPc v;
  std::vector<uint8_t> left_half;
  v.start().type("left").key("End").then([&] { left_half = v.page_rows(0, 16, 0); });
  v.key("Tab Tab Alt+F7 Home").then([&] { EXPECT_EQ(screen_window.window_col, 0); });
  v.key("Enter").then([&] {
    EXPECT_EQ(screen_window.window_col, WINDOW_COL_MAX);
    EXPECT_EQ(text_x, 239);
    EXPECT_EQ(text_y, 16);
    EXPECT_EQ(v.page_rows(0, 16, 0), left_half) << "the page keeps its left half";
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), v.page_rows(0, WINDOW_ROWS, WINDOW_COL_MAX))
        << "the screen is redrawn from the page";
  });
  v.finish().run_to_exit();
}

// With a proportional elected font Backspace erases the one dot column left
// of the cursor and moves one dot left; along another path it does nothing.
TEST(text_mode, BackspaceWithAProportionalElectedFont) {
  VellomaticPc v;
  int16_t x = 0, y = 0;
  std::vector<uint8_t> before;
  v.start().key("Shift+End Alt+F3").type("WWW").then([&] {
    x = text_x;
    y = text_y;
    before = v.window_lines(0, WINDOW_ROWS);
  });
  v.key("Backspace Backspace").then([&] {
    EXPECT_EQ(text_x, x - 2);
    std::vector<uint8_t> expected = before;
    for (int row = y - text_settings.ascent + 1; row <= y + text_settings.descent; ++row)
      for (int column : {x - 1, x - 2})
        expected[size_t(row * SCREEN_LINE_BYTES + column / 8)] &= uint8_t(~(0x80 >> (column % 8)));
    EXPECT_NE(expected, before) << "the W reaches the two columns left of the cursor";
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), expected) << "exactly the two columns are cleared";
    text_settings.map_path = 900;  // as the options box sets it
    before = v.window_lines(0, WINDOW_ROWS);
    x = text_x;
  });
  v.key("Backspace").then([&] {
    EXPECT_EQ(text_x, x);
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before);
    text_settings.map_path = 0;
  });
  v.finish().run_to_exit();
}

TEST(text_mode, CursorStepsStopAtTheirLimits) {
  VellomaticPc v;
  v.start().key("Left Up Shift+Left Shift+Up").then([&] {
    EXPECT_EQ(text_x, 0);
    EXPECT_EQ(text_y, 8);
    EXPECT_EQ(screen_window.window_col, 0);
  });
  v.key("Shift+Home").then([&] { EXPECT_EQ(text_y, text_settings.cell_height); });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
