// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/print/rect_edit.h"
#include "programs/print/selection_rect.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using testing::VellomaticPc;

// The order is left, top, right, bottom, so (160, 16, 480, 100) is 320 wide and 84 high.
SelectionRect ltrb(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  return make_selection_rect(left, top, right, bottom);
}

// The full editor as the icon inverse runs it (F5 F8), left with Esc so
// that nothing is inverted; the edited rectangle is kept all the same.
TEST(rect_edit, FullEditorStepsStopAtTheirLimits) {
  // Arrows move the whole rectangle by 8 dots, F1 to F4 push the left, right, top and bottom edge
  // outwards, and F5 to F8 pull the same edges inwards. A step that would pass its limit is
  // dropped whole, not shortened: F5 takes left from 300 to 308 and 316, and the third press does
  // nothing because 324 lies beyond right at 320. The top has two limits, since F3 stops at 8
  // while Up still moves the rectangle to 0.
  const struct {
    SelectionRect start;
    const char* keys;
    SelectionRect want;
  } cases[] = {
      {ltrb(160, 16, 480, 100), "F3 F3 F3", ltrb(160, 8, 480, 100)},
      {ltrb(160, 16, 480, 100), "Up Up Up", ltrb(160, 0, 480, 84)},
      {ltrb(160, 16, 480, 100), "F3 F3 Up Up", ltrb(160, 0, 480, 92)},
      {ltrb(160, 80, 480, 164), "Down Down Down", ltrb(160, 96, 480, 180)},
      {ltrb(8, 24, 320, 100), "Left Left", ltrb(0, 24, 312, 100)},
      {ltrb(8, 24, 320, 100), "F1 F1", ltrb(0, 24, 320, 100)},
      {ltrb(300, 24, 630, 100), "Right Right", ltrb(308, 24, 638, 100)},
      {ltrb(300, 24, 630, 100), "F2 F2", ltrb(300, 24, 638, 100)},
      {ltrb(300, 24, 638, 100), "Right F2", ltrb(300, 24, 638, 100)},
      {ltrb(300, 24, 630, 164), "F4 F4 F4", ltrb(300, 24, 630, 180)},
      {ltrb(300, 24, 320, 100), "F5 F5 F5", ltrb(316, 24, 320, 100)},
      {ltrb(300, 24, 320, 100), "F6 F6 F6", ltrb(300, 24, 304, 100)},
      {ltrb(300, 24, 320, 56), "F7 F7 F7", ltrb(300, 40, 320, 56)},
      {ltrb(300, 40, 320, 48), "F8 F8", ltrb(300, 40, 320, 40)},
      {ltrb(300, 40, 320, 54), "F8 F8 F8", ltrb(300, 40, 320, 38)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    VellomaticPc v;
    // The start rectangle must be in place before F5 F8 opens the editor, which edits icon_rect
    // itself.
    v.start().then([&] { selection_rects.icon_rect = c.start; });
    v.key("F5 F8").key(c.keys).key("Esc").then([&] {
      EXPECT_EQ(selection_rects.icon_rect, c.want);
      EXPECT_EQ(selection_rects.free_form_rect, c.want) << "a full edit is also the next free form";
      // The outcome tells only how the editor was left. It reads cancelled even though the edited
      // rectangle has been stored, so a caller has to test it before acting on the rectangle.
      EXPECT_EQ(selection_rects.rect_outcome, RECT_CANCELLED);
    });
    v.finish().run_to_exit();
  }
}

// The frame is drawn in Invert over the screen; leaving the editor redraws
// the screen from the page.
TEST(rect_edit, FrameShowsWhileEditingAndGoesWithTheEditor) {
  VellomaticPc v;
  std::vector<uint8_t> before;
  // The typed text gives the screen something to lose, so the last comparison proves a real redraw
  // and not just a blank window.
  v.start().type("text").then([&] {
    before = v.window_lines(0, WINDOW_ROWS);
    selection_rects.icon_rect = ltrb(160, 24, 480, 180);
  });
  v.key("F5 F8").then([&] {
    const auto lines = v.window_lines(0, WINDOW_ROWS);
    // The two samples lie on different edges: (300, 24) on the top one and (160, 100) on the left
    // one.
    EXPECT_TRUE(VellomaticPc::dot(lines, 300, 24));
    EXPECT_TRUE(VellomaticPc::dot(lines, 160, 100));
  });
  // The left edge goes from 160 to 152, which puts the old sample point 8 dots inside the new
  // frame, where nothing should be drawn.
  v.key("Left").then([&] {
    const auto lines = v.window_lines(0, WINDOW_ROWS);
    EXPECT_FALSE(VellomaticPc::dot(lines, 160, 100)) << "the old frame is gone";
    EXPECT_TRUE(VellomaticPc::dot(lines, 152, 100));
  });
  v.key("Esc").then([&] { EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before); });
  v.finish().run_to_exit();
}

TEST(rect_edit, HelpThenEnterBringsTheFrameBackAndEditingGoesOn) {
  VellomaticPc v;
  v.start().then([&] { selection_rects.icon_rect = ltrb(160, 24, 480, 180); });
  v.key("F5 F8 F10").then([&] {
    EXPECT_TRUE(v.shows(31, 2, "Free Form Setup"));
    EXPECT_TRUE(v.shows(20, 12, "F4-Increase bottom    F8-Decrease bottom"));
    EXPECT_TRUE(v.shows(25, 14, "ENTER to proceed / ESC to exit"));
  });
  // F1 would widen the rectangle to 152 in the editor, but the help box ignores it: the left edge
  // is still found at 160.
  v.key("F1 Enter").then([&] {
    const auto lines = v.window_lines(0, WINDOW_ROWS);
    EXPECT_TRUE(VellomaticPc::dot(lines, 160, 100)) << "the frame is back";
    EXPECT_FALSE(VellomaticPc::dot(lines, 300, 40)) << "the box is gone";
    // Pending means that the editor is still running, so the Left that follows goes to it.
    EXPECT_EQ(selection_rects.rect_outcome, RECT_PENDING);
  });
  v.key("Left Esc").then([&] { EXPECT_EQ(selection_rects.icon_rect, ltrb(152, 24, 472, 180)); });
  v.finish().run_to_exit();
}

TEST(rect_edit, EscInTheHelpCancelsTheEditor) {
  VellomaticPc v;
  std::vector<uint8_t> before;
  v.start().type("text").then([&] { before = v.window_lines(0, WINDOW_ROWS); });
  // Right comes before the help so that there is a move to keep. It takes the rectangle from (160,
  // 24)-(480, 180) to 168 and 488, and a single Esc in the help then ends the editor as well.
  v.key("F5 F8 Right F10 Esc").then([&] {
    EXPECT_EQ(selection_rects.rect_outcome, RECT_CANCELLED);
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before) << "nothing inverted, no frame";
    EXPECT_EQ(selection_rects.icon_rect, ltrb(168, 24, 488, 180));
  });
  v.finish().run_to_exit();
}

// The move editor, as the rotation target uses it, has the arrows only.
TEST(rect_edit, MoveEditorIgnoresTheSizeKeys) {
  VellomaticPc v;
  v.start().then([&] { selection_rects.rotation_source_rect = ltrb(240, 34, 400, 92); });
  // In the full editor F1, F5 and F8 would each shift an edge, so an unchanged target shows that
  // all three are ignored here.
  v.key("F5 F1 Enter Enter F1 F5 F8 Down Esc").then([&] {
    // Angle 0: the target of the 160 x 58 source is (182, 34)-(240, 193).
    EXPECT_EQ(selection_rects.rotation_target_rect, ltrb(182, 34, 240, 193))
        << "Down stops: bottom is past 180";
    EXPECT_EQ(selection_rects.rect_outcome, RECT_CANCELLED);
  });
  // The limit at 180 holds back Down only. From the same target, Up is allowed and takes the
  // bottom from 193 to 185, still past 180, while Left takes the sides to 174 and 232.
  v.key("F5 F1 Enter Enter Up Left Esc").then([&] {
    EXPECT_EQ(selection_rects.rotation_target_rect, ltrb(174, 26, 232, 185));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
