// SPDX-License-Identifier: MIT
// The pencil and the polygon tool, by mouse and by keys.

#include <gtest/gtest.h>

#include "programs/draw/graphics_state.h"
#include "tests/programs_draw/booted/draw_pc.h"

namespace vellomatic {
namespace {

using testing::DrawPc;

TEST(pencil, InsDrawsAndDelErasesOnePenSizedDot) {
  DrawPc v;
  v.start().then([&] { graphics_state.pen_width = graphics_state.pen_height = 3; });
  // The pen reaches right and down from the cursor: at (100, 100) a 3 x 3 pen covers 100..102 both
  // ways.
  v.key("Ins").then([&] { EXPECT_EQ(v.count_dots(100, 100, 102, 102), 9); });
  // Right moves one dot, so Del clears x 101..103 and leaves only the column at 100.
  v.key("Right Del").then([&] {
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 3) << "the column at x 100 is left";
    EXPECT_EQ(v.count_dots(100, 100, 100, 102), 3);
  });
  v.finish().run_to_exit();
}

TEST(pencil, AStrokeIsAChainOfLinesAndTheRightButtonErases) {
  DrawPc v;
  v.start().drag({{200, 50}, {220, 50}, {220, 70}}).then([&] {
    EXPECT_EQ(v.count_dots(200, 50, 220, 50), 21);
    EXPECT_EQ(v.count_dots(220, 50, 220, 70), 21);
    // Two strokes of 21 dots share the corner (220, 50), which makes 41.
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 41);
  });
  v.right_click(210, 50).then([&] {
    EXPECT_EQ(v.dot_at(210, 50), 0);
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 40);
  });
  v.finish().run_to_exit();
}

TEST(pencil, ShiftedArrowsDrawFromTheKeyboardAlone) {
  DrawPc v;
  v.start().key("Ins").repeat("Shift+Right", 5).then([&] {
    // One dot from Ins and one for each of the five steps.
    EXPECT_EQ(v.count_dots(100, 100, 105, 100), 6);
    EXPECT_EQ(graphics_state.last_x, 100) << "kept only when the tool ends";
  });
  // The key x is no tool command; it ends the pencil, and only then is the position stored.
  v.key("x").then([&] { EXPECT_EQ(graphics_state.last_x, 105); });
  v.finish().run_to_exit();
}

TEST(polygon, ClicksAddVerticesAndTheRightButtonDrawsIt) {
  DrawPc v;
  v.start().key("7").click(100, 50).click(200, 50).click(150, 120).then([&] {
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 3) << "one mark a vertex";
  });
  v.right_click(300, 150).then([&] {
    EXPECT_EQ(v.count_dots(100, 50, 200, 50), 101) << "the closed outline";
    // Row 80 of the triangle runs from about x 121 to 179, so this dot is well inside and must
    // stay clear for an outline.
    EXPECT_EQ(v.dot_at(150, 80), 0);
  });
  v.key("Alt+7").click(300, 20).click(400, 20).click(350, 100).right_click(0, 0).then([&] {
    EXPECT_EQ(v.dot_at(350, 50), 1) << "filled";
  });
  v.finish().run_to_exit();
}

TEST(polygon, DelWithoutAVertexDrawsNothing) {
  DrawPc v;
  // Del finishes the polygon from the keyboard as the right button does by mouse. Both are tried
  // here with no vertex taken.
  v.start().key("7").key("Del").right_click(50, 50).then([&] {
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 0);
  });
  v.finish().run_to_exit();
}

// The vertex array holds 100: further clicks add nothing and leave no mark.
TEST(polygon, AHundredAndFirstVertexIsNotTaken) {
  DrawPc v;
  v.start().key("7").move(10, 10);
  // The steps go right and down in turn, so every Ins meets a new dot. After 100 of them the
  // cursor has gone 50 each way from (10, 10), and the 101st Ins falls on (60, 60).
  for (int i = 0; i < 101; ++i) v.key("Ins").key(i % 2 ? "Down" : "Right");
  v.then([&] {
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 100);
    EXPECT_EQ(v.dot_at(60, 60), 0) << "no mark for the 101st";
  });
  // Drawing the polygon must not reach (60, 60) either: the last vertex taken is (60, 59), and the
  // closing line runs from there back to (10, 10).
  v.key("Del").then([&] { EXPECT_EQ(v.dot_at(60, 60), 0); });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
