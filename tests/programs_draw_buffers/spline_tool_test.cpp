// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/draw/spline_tool.h"
#include "tests/programs_draw_buffers/screen_checks.h"
#include "tests/programs_draw_buffers/spline_reference.h"

namespace vellomatic {
namespace {

using testing::DrawPc;
using testing::reference_trace;
using testing::same_dots;

struct Curve {
  std::vector<KernelPoint> points;
  bool marked = true;  // the points' dots were placed on the screen
};

SplinePoints points_of(const std::vector<KernelPoint>& list) {
  SplinePoints p;
  for (KernelPoint k : list) p.points[size_t(p.count++)] = k;
  return p;
}

// The drawing area as the curves computed from the formulas make it: each
// drawn with a pen of `pen` x `pen` dots, and the marks of the placed
// points. The screen is cleared for it and left so.
host::ScreenDots reference_screen(DrawPc& v, const std::vector<Curve>& curves, int samples,
                                  int16_t pen) {
  gk_hide_cursor();
  KernelRect area;
  gk_set_rect(area, 0, 0, 639, 187);
  gk_erase_rect(area);
  for (const Curve& c : curves) {
    gk_pen_normal();
    gk_set_pen_size(pen, pen);
    const std::vector<KernelPoint> dots = reference_trace(points_of(c.points), samples);
    gk_plot(dots[0].x, dots[0].y);
    for (size_t k = 1; k < dots.size(); ++k) gk_line_to(dots[k].x, dots[k].y);
    gk_pen_normal();
    if (c.marked)
      for (const KernelPoint& p : c.points) gk_plot(p.x, p.y);
  }
  gk_show_cursor();
  return v.dots();
}

bool blank_drawing(const host::ScreenDots& d) {
  for (int y = 0; y < 188; ++y)
    for (int x = 0; x < 640; ++x)
      if (d.at(x, y)) return false;
  return true;
}

// Each case places its points by keys or mouse in a fresh session and ends
// the curve with Del; the screen must show the curves computed here.
TEST(spline_tool, CurvesMatchTheFormulas) {
  const struct {
    const char* what;
    const char* setup;  // keys before the points
    std::string points;  // script placing them
    std::vector<Curve> curves;
    int samples;
    int16_t pen;
  } cases[] = {
      {"three F6 points at the fine step", "F2 F2 Enter F5 Enter F1 Enter",
       "key F6 Up Up Up Up Up F6 Down Down Down Down Down F6 Del",
       {{{{100, 100}, {115, 80}, {130, 100}}}}, 300, 1},
      {"above row 0: mirrored", "Alt+3",
       "mouse 100 2\nclick left\nmouse 120 2\nclick left\nmouse 140 180\nclick left\nkey Del",
       {{{{100, 2}, {120, 2}, {140, 180}}}}, 300, 1},
      {"pen width 3: 100 samples", "F6 F1 Enter Alt+3",
       "key F6 Up Up Up Up Up Up Up Up Up Up F6 Down Down Down Down Down Down Down Down Down Down F6 Del",
       {{{{100, 100}, {120, 60}, {140, 100}}}}, 100, 3},
      {"leftwards with F5: reversed", "Alt+3",
       "key F5 Up Up Up Up Up F5 Down Down Down Down Down Down Down Down Down Down F5 Del",
       {{{{100, 100}, {80, 80}, {60, 120}}}}, 300, 1},
      {"F9 repeats the last curve from the cursor", "Alt+3",
       "key F6 Up Up Up Up Up F6 Down Down Down Down Down F6 Del Down Down Down Down Down F9",
       {{{{100, 100}, {120, 80}, {140, 100}}}, {{{160, 120}, {180, 100}, {200, 120}}, false}}, 300, 1},
  };
  for (const auto& c : cases) {
    DrawPc v;
    v.start().key(c.setup).script(c.points).then([&] {
      const host::ScreenDots drawn = v.dots();
      EXPECT_TRUE(same_dots(drawn, reference_screen(v, c.curves, c.samples, c.pen), 188)) << c.what;
      if (c.samples == 100) {
        EXPECT_FALSE(same_dots(drawn, reference_screen(v, c.curves, 300, c.pen), 188))
            << "300 samples draw otherwise";
      }
    });
    v.finish().run_to_exit();
  }
}

// The mirror case really swings above row 0: between its first two points
// the curve comes back down to row 10 and more.
TEST(spline_tool, MirroredSwingShows) {
  const std::vector<KernelPoint> dots = reference_trace(points_of({{100, 2}, {120, 2}, {140, 180}}), 300);
  int deep = 0;
  for (const KernelPoint& d : dots) deep += d.x < 120 && d.y >= 10;
  EXPECT_GT(deep, 0);
}

// Refused curves draw nothing and leave no marks: too few points (with
// the "Bad Spline Data" message), unequal steps (without one), and F9
// after a refused curve, which is refused again. Points pending when the
// tool ends go too.
TEST(spline_tool, RefusedCurvesLeaveTheDrawingBlank) {
  const struct {
    const char* what;
    const char* keys;
    int remembered;
  } cases[] = {
      {"two points", "Alt+3 F6 F6 Del", 2},
      {"a step one dot longer", "Alt+3 F6 Shift+Right F6 F6 Del", 3},
      {"F9 after the refused curve", "Alt+3 F6 Shift+Right F6 F6 Del Down Down Down F9", 3},
      {"points pending when the tool ends", "Alt+3 F6 F6 F6 1", 0},
      {"Space takes the points away", "Alt+3 F6 F6 F6 Space", 0},
  };
  for (const auto& c : cases) {
    DrawPc v;
    v.start().key(c.keys).then([&] {
      EXPECT_TRUE(blank_drawing(v.dots())) << c.what;
      EXPECT_EQ(spline_state.last_spline.count, c.remembered) << c.what;
    });
    v.finish().run_to_exit();
  }
}

// A left click on a status-line field ends the tool with its F key and
// places no point: F2 opens the category menu, Esc there resumes the
// spline tool.
TEST(spline_tool, StatusFieldClickEndsTheTool) {
  DrawPc v;
  v.start().key("Alt+3 F6").script("mouse 100 195\nclick left\n").then([&] {
    EXPECT_TRUE(v.dots().at(0, 32)) << "the category menu's box";
    EXPECT_EQ(spline_state.spline_points.count, 0) << "the pending point went with the tool";
  });
  v.key("Esc F6 F6 F6 Del").then([&] {
    EXPECT_EQ(spline_state.last_spline.count, 3) << "the spline tool resumed";
  });
  v.finish().run_to_exit();
}

// Past 200 points a placement is refused: the points pile up at the right
// edge, where the steps are no longer equal.
TEST(spline_tool, TwoHundredPointsAtMost) {
  DrawPc v;
  v.start().key("Alt+3").repeat("F6", 205).then(
      [&] { EXPECT_EQ(spline_state.spline_points.count, 200); });
  v.key("Del").then([&] {
    EXPECT_EQ(spline_state.last_spline.count, 200);
    EXPECT_TRUE(blank_drawing(v.dots())) << "unequal steps at the edge: refused";
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
