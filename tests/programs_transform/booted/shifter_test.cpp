// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/core/page.h"
#include "programs/transform/shifter.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using host::MouseButton;
using testing::VellomaticPc;

// Opens the Shifter from the text mode with the window at (row, col).
VellomaticPc& shifter_at(VellomaticPc& v, int32_t row, int16_t col) {
  v.start().then([=] {
    screen_window.window_row = row;
    screen_window.window_col = col;
  });
  return v.key("F5 Enter");
}

TEST(shifter, KeysMoveTheWindowWithinTheirLimitsAndPlaceTheCursor) {
  const struct {
    int32_t row;
    int16_t col;
    const char* keys;
    int32_t want_row;
    int16_t want_col;
    int16_t want_x, want_y;  // the cursor
  } cases[] = {
      {0, 0, "Up", 0, 0, 288, 25},
      {508, 0, "Down", 508, 0, 288, 152},
      {0, 0, "Left", 0, 0, 288, 25},
      {0, 40, "Right", 0, 40, 448, 25},
      {8, 3, "Up Left", 4, 2, 296, 26},
      {504, 39, "Down Right", 508, 40, 448, 152},
      {130, 0, "Shift+Up", 0, 0, 288, 25},
      {131, 0, "Shift+Up", 130, 0, 288, 56},
      {389, 0, "Shift+Up", 388, 0, 288, 118},
      {0, 0, "Shift+Down", 130, 0, 288, 56},
      {388, 0, "Shift+Down", 508, 0, 288, 149},
      {0, 31, "Shift+Left", 0, 30, 404, 25},
      {0, 10, "Shift+Left", 0, 0, 288, 25},
      {0, 9, "Shift+Right", 0, 10, 328, 25},
      {0, 30, "Shift+Right", 0, 40, 448, 25},
      {200, 17, "Home", 0, 0, 288, 25},
      {200, 17, "End", 508, 0, 288, 151},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    VellomaticPc v;
    shifter_at(v, c.row, c.col).key(c.keys).then([&] {
      EXPECT_EQ(screen_window.window_row, c.want_row);
      EXPECT_EQ(screen_window.window_col, c.want_col);
      EXPECT_EQ(shifter_state.shifter_x, c.want_x);
      EXPECT_EQ(shifter_state.shifter_y, c.want_y);
    });
    v.key("Enter").then([&] {
      EXPECT_EQ(screen_window.window_row, c.want_row) << "the window stays where it was left";
      EXPECT_EQ(screen_window.window_col, c.want_col);
    });
    v.finish().run_to_exit();
  }
}

// The window follows the cursor one reading behind, so a drag that goes on
// past a corner of the cursor's area ends with the window at that corner.
TEST(shifter, LeftButtonDragToEitherCornerOfTheCursorArea) {
  const struct {
    int x, y;
    int32_t want_row;
    int16_t want_col;
  } cases[] = {{0, 0, 0, 0}, {639, 199, 508, 40}};
  for (const auto& c : cases) {
    VellomaticPc v;
    shifter_at(v, 260, 20);
    v.pc.down(MouseButton::Left).mouse(c.x + 10, c.y + 10).mouse(c.x, c.y).mouse(c.x + 1, c.y + 1);
    v.pc.up(MouseButton::Left);
    v.then([&] {
      EXPECT_EQ(screen_window.window_row, c.want_row);
      EXPECT_EQ(screen_window.window_col, c.want_col);
    });
    v.key("Enter").finish().run_to_exit();
  }
}

// The screen goes into the page on the way in; on the way out the window
// shows the page where the Shifter left it, and that screen is the UNDO copy.
TEST(shifter, LeavingShowsThePageAtTheNewWindowAndSavesIt) {
  VellomaticPc v;
  std::vector<uint8_t> typed;
  v.start().type("far down").then([&] { typed = v.window_lines(0, 16); });
  v.key("F5 Enter").then([&] {
    EXPECT_TRUE(v.shows(0, 4, "Keyboard: "));
    EXPECT_TRUE(v.shows(0, 22, "exit Shifter."));
    EXPECT_EQ(v.screen_byte(0, 16), 0xFF) << "the map's outline";
  });
  v.key("Shift+Down Shift+Down Enter").then([&] {
    EXPECT_EQ(screen_window.window_row, 260);
    EXPECT_EQ(v.page_rows(0, 16, 0), typed) << "the page kept what the screen showed";
    EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS)));
    EXPECT_EQ(v.screen_save_lines(), v.window_lines(0, WINDOW_ROWS));
  });
  v.key("F5 Enter Home Enter").then([&] {
    EXPECT_EQ(v.window_lines(0, 16), typed);
  });
  v.finish().run_to_exit();
}

TEST(shifter, RightButtonEndsIt) {
  VellomaticPc v;
  shifter_at(v, 0, 0).key("Down").pc.click(MouseButton::Right);
  v.then([&] {
    EXPECT_EQ(shifter_state.mouse_buttons, MOUSE_RIGHT);
    EXPECT_EQ(screen_window.window_row, 4);
    EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS))) << "the map is gone";
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
