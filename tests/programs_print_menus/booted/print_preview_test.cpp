// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "programs/transform/shifter.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using host::MouseButton;
using testing::VellomaticPc;

// The dot is ORed into its byte, so dots set earlier survive. For x = 101 the byte is 12 and the
// bit 0x80 >> 5, which is 0x04.
void set_page_dot(VellomaticPc& v, int x, int row) {
  const uint32_t at = buffers.page_bitmap.linear() + uint32_t(row * PAGE_ROW_BYTES + x / 8);
  v.memory().write8(at, uint8_t(v.memory().read8(at) | (0x80 >> (x % 8))));
}

// Dots inside the preview's frame, (129, 1)..(607, 175).
int dots_inside_frame(const std::vector<uint8_t>& lines) {
  int count = 0;
  // The bounds leave out the frame's own lines at x 128 and 608 and at y 0 and 176, so a blank
  // page counts 0.
  for (int y = 1; y < 176; ++y)
    for (int x = 129; x < 608; ++x) count += VellomaticPc::dot(lines, x, y);
  return count;
}

TEST(print_preview, BlankPageIsAnEmptyFrame) {
  VellomaticPc v;
  v.start().key("Shift+F9").then([&] {
    const auto lines = v.window_lines(0, WINDOW_ROWS);
    EXPECT_EQ(dots_inside_frame(lines), 0);
    // Steps of 40 give 13 samples on each horizontal line, the first and last of them at the
    // corners.
    for (int x = 128; x <= 608; x += 40) {
      EXPECT_TRUE(VellomaticPc::dot(lines, x, 0));
      EXPECT_TRUE(VellomaticPc::dot(lines, x, 176));
    }
    EXPECT_TRUE(v.shows(0, 4, "Key F1 for"));
    EXPECT_TRUE(v.shows(0, 21, "exit Preview."));
  });
  v.key("Enter").finish().run_to_exit();
}

// The preview shows page dot (x, row) at (128 + x / 2, row / 4) when x is
// odd and row a multiple of 4, and no other dot.
TEST(print_preview, ShowsOddDotsOfEveryFourthRowOnly) {
  // The cases reach both ends of the frame's inside: (3, 4) lands on (129, 1), its top-left dot,
  // and (959, 692) on (607, 173), in its last column.
  const struct {
    int x, row;
    bool shown;
  } cases[] = {
      {101, 8, true}, {100, 8, false}, {101, 9, false}, {101, 11, false},
      {959, 692, true}, {3, 4, true}, {958, 692, false}, {3, 695, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.row);
    VellomaticPc v;
    v.start().then([&] {
      set_page_dot(v, c.x, c.row);
      // The dot was written to the page alone, so the screen is redrawn from the page to agree
      // with it before the next key.
      page_to_screen();
    });
    v.key("Shift+F9").then([&] {
      const auto lines = v.window_lines(0, WINDOW_ROWS);
      // Counting the whole inside also catches a dot drawn in the wrong place, which the single
      // check below would miss.
      EXPECT_EQ(dots_inside_frame(lines), c.shown ? 1 : 0);
      if (c.shown) {
        EXPECT_TRUE(VellomaticPc::dot(lines, 128 + c.x / 2, c.row / 4));
      }
    });
    v.key("Enter").finish().run_to_exit();
  }
}

TEST(print_preview, EnterInItsShifterReturnsToThePreview) {
  VellomaticPc v;
  std::vector<uint8_t> preview;
  v.start().type("page").key("Shift+F9").then([&] { preview = v.window_lines(0, WINDOW_ROWS); });
  v.key("F1").then([&] {
    EXPECT_TRUE(v.shows(0, 4, "Keyboard: "));
    EXPECT_TRUE(shifter_state.preview_shifter);
  });
  // Each Down moves the window 4 rows, so two give row 8. The preview has to look the same as
  // before, although the window behind it has moved.
  v.key("Down Down Enter").then([&] {
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), preview) << "the preview is shown as before";
    EXPECT_EQ(screen_window.window_row, 8);
  });
  // Only this second Enter leaves the preview. The text mode must then show the page from the
  // shifted row, not from where the window was when the preview opened.
  v.key("Enter").then([&] {
    EXPECT_FALSE(shifter_state.preview_shifter);
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), v.page_rows(8, WINDOW_ROWS, 0));
    EXPECT_EQ(v.screen_save_lines(), v.window_lines(0, WINDOW_ROWS)) << "the UNDO copy";
  });
  v.finish().run_to_exit();
}

TEST(print_preview, RightButtonInItsShifterEndsBoth) {
  VellomaticPc v;
  v.start().type("page").key("Shift+F9 F1 Down");
  // The click goes through the PC itself and not the key chain, so its place between the
  // statements puts it after Down. One click must close the shifter and the preview, and keep the
  // shift to row 4.
  v.pc.click(MouseButton::Right);
  v.then([&] {
    EXPECT_EQ(screen_window.window_row, 4);
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), v.page_rows(4, WINDOW_ROWS, 0));
  });
  v.key("Esc Up").finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
