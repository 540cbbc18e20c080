// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/core/page.h"
#include "programs/text/text_settings.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using testing::VellomaticPc;

// Drives the running program with keys and compares three pictures of the same text: the screen,
// the page and the UNDO copy in ScreenSave. Typing changes the screen alone; Alt+D writes the
// screen into the page before the window moves. The key(), type() and then() calls only queue
// steps, which run in order inside run_to_exit(). Locals filled in one then() can therefore be
// compared only in a later one.
constexpr int TYPED_LINES = 16;

TEST(window, TextTypedThenAltDMovesUpOneDotAndReachesThePage) {
  VellomaticPc v;
  std::vector<uint8_t> typed;
  int16_t typed_x = 0;
  v.start().type("Hello, page").then([&] {
    typed = v.window_lines(0, TYPED_LINES);
    typed_x = text_x;
    EXPECT_FALSE(v.all_zero(typed));
    EXPECT_TRUE(v.all_zero(v.page_rows(0, TYPED_LINES, 0))) << "typing draws on the screen only";
  });
  v.key("Alt+D").then([&] {
    EXPECT_EQ(screen_window.window_row, 1);
    EXPECT_EQ(v.page_rows(0, TYPED_LINES, 0), typed) << "the page holds the typed text";
    const std::vector<uint8_t> moved = v.window_lines(0, TYPED_LINES - 1);
    EXPECT_TRUE(std::equal(moved.begin(), moved.end(), typed.begin() + SCREEN_LINE_BYTES))
        << "the line is one dot higher on the screen";
    EXPECT_EQ(text_x, typed_x) << "the cursor keeps its place on the screen";
  });
  v.finish().run_to_exit();
}

TEST(window, UndoCopyBringsBackTheScreenOfAltF9) {
  VellomaticPc v;
  std::vector<uint8_t> at_save;
  v.start().type("kept").key("Alt+F9").then([&] { at_save = v.window_lines(0, WINDOW_ROWS); });
  v.type(" and more").key("Alt+F10").then([&] {
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), at_save);
    EXPECT_TRUE(v.all_zero(v.page_rows(0, WINDOW_ROWS, 0))) << "the UNDO copy changes the screen only";
  });
  v.key("Alt+D").then([&] {
    // The screen is copied while the window is still at row 0, so the restored picture starts at
    // page row 0.
    EXPECT_EQ(v.page_rows(0, WINDOW_ROWS, 0), at_save) << "the next screen_to_page takes it";
  });
  v.finish().run_to_exit();
}

TEST(window, EraseFullPageClearsPageWindowAndUndo) {
  VellomaticPc v;
  v.start().type("gone").key("PgDn").type("also gone").key("Ctrl+Home F9").then([&] {
    EXPECT_TRUE(v.all_zero(v.page_rows(0, PAGE_ROWS, 0)));
    EXPECT_TRUE(v.all_zero(v.page_rows(0, PAGE_ROWS, WINDOW_COL_MAX)));
    EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS)));
    EXPECT_TRUE(v.all_zero(v.screen_save_lines()));
  });
  v.finish().run_to_exit();
}

TEST(window, EraseScreenLeavesThePageUntilItIsCommitted) {
  VellomaticPc v;
  std::vector<uint8_t> committed;
  // Alt+D commits the text and Alt+U returns the window to row 0, so the erase that follows
  // happens right over the rows held in committed.
  v.start().type("on the page").key("Alt+D Alt+U").then([&] { committed = v.page_rows(0, TYPED_LINES, 0); });
  v.key("Ctrl+Home F1").then([&] {
    EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS)));
    EXPECT_TRUE(v.all_zero(v.screen_save_lines()));
    EXPECT_EQ(v.page_rows(0, TYPED_LINES, 0), committed);
  });
  v.finish().run_to_exit();
}

// Every box closed without a choice leaves the screen, the cursor, the font
// kind and the text attributes as they were, and that screen is the UNDO
// copy. A character typed after the box matches one typed before it.
TEST(window, BoxClosedWithoutChoiceLeavesEverythingAsItWas) {
  // The exit box is closed with Enter here, because Esc in it ends the program, as finish() relies
  // on.
  const char* boxes[] = {"Ctrl+Home Esc", "F10 Enter", "Ctrl+End Enter"};
  for (const char* box : boxes) {
    VellomaticPc v;
    std::vector<uint8_t> before;
    int16_t x_before = 0, y_before = 0;
    v.start().key("Alt+F3 Shift+Down Shift+Down").type("W").then([&] {
      before = v.window_lines(0, WINDOW_ROWS);
      x_before = text_x;
      y_before = text_y;
    });
    v.key(box).then([&] {
      EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before) << box;
      EXPECT_EQ(v.screen_save_lines(), before) << box << ": the UNDO copy";
      EXPECT_EQ(text_x, x_before) << box;
      EXPECT_EQ(text_y, y_before) << box;
      EXPECT_EQ(font_kind, ELECTED_MAP) << box;
    });
    v.type("W").then([&] {
      // Both characters have the same width, so with an advance of 12 the columns x_before to
      // x_before + 11 must equal the 12 columns left of x_before. An advance of 0 would leave the
      // loops nothing to compare.
      const int advance = text_x - x_before;
      ASSERT_GT(advance, 0) << box;
      const std::vector<uint8_t> lines = v.window_lines(0, WINDOW_ROWS);
      for (int y = 0; y < WINDOW_ROWS; ++y)
        for (int dx = 0; dx < advance; ++dx)
          ASSERT_EQ(VellomaticPc::dot(lines, x_before + dx, y),
                    VellomaticPc::dot(lines, x_before - advance + dx, y))
              << box << " at line " << y;
    });
    v.finish().run_to_exit();
  }
}

}  // namespace
}  // namespace vellomatic
