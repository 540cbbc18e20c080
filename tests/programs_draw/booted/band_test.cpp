// SPDX-License-Identifier: MIT
// The rubber bands: whatever the drag, the screen ends exactly as it was
// before it except for the final shape, drawn once with the user's pen.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "tests/programs_draw/booted/draw_pc.h"

namespace vellomatic {
namespace {

using testing::DrawPc;

// Dots of every kind under the drag, so that a band that is not taken away
// exactly shows.
void scatter_dots(DrawPc& v) {
  gk_hide_cursor();
  uint32_t seed = 12345;
  auto video = v.video();
  for (int y = 0; y < WINDOW_ROWS; ++y)
    for (int b = 0; b < SCREEN_LINE_BYTES; ++b) {
      seed = seed * 1103515245u + 12345u;
      video[size_t((y & 1) * 0x2000 + (y >> 1) * 80 + b)] = uint8_t(seed >> 16) & 0x11;
    }
  v.set_video(video);
  gk_show_cursor();
}

// Draws what the drawing area should show: `before` with `final` drawn on
// it by the kernel, the user's pen applied.
std::vector<uint8_t> expected(DrawPc& v, const std::vector<uint8_t>& before,
                              const std::function<void()>& final) {
  gk_hide_cursor();
  const auto after = v.video();
  v.set_video(before);
  apply_pen_attributes();
  final();
  gk_pen_normal();
  gk_show_cursor();
  auto shape = v.drawing();
  gk_hide_cursor();
  v.set_video(after);
  gk_show_cursor();
  return shape;
}

KernelRect rect(int l, int t, int r, int b) {
  return KernelRect{int16_t(l), int16_t(t), int16_t(r), int16_t(b)};
}

struct Attributes {
  int16_t pen;
  int16_t dash;
  int16_t mode;
};

constexpr Attributes ATTRIBUTES[] = {{1, 0, N_REPLACE}, {5, 3, N_REPLACE}, {3, 0, N_INVERT}};

struct Shape {
  const char* key;
  std::function<void(KernelPoint a, KernelPoint b)> final;
};

void frame_box(KernelPoint a, KernelPoint b) { gk_frame_rect(rect(a.x, a.y, b.x, b.y)); }

const Shape SHAPES[] = {
    {"2", [](KernelPoint a, KernelPoint b) { gk_move_to(a.x, a.y); gk_line_to(b.x, b.y); }},
    {"3", [](KernelPoint a, KernelPoint b) { gk_move_to(a.x, a.y); gk_line_to(b.x, a.y); }},
    {"4", frame_box},
    {"$", [](KernelPoint a, KernelPoint b) {
       gk_set_fill_mode(graphics_state.write_mode);
       gk_fill_rect(rect(a.x, a.y, b.x, b.y), graphics_state.fill_pattern);
       frame_box(a, b);
       gk_set_fill_mode(0);
     }},
    {"5", [](KernelPoint a, KernelPoint b) { gk_frame_round_rect(rect(a.x, a.y, b.x, b.y), 40, 40); }},
    {"Alt+5", [](KernelPoint a, KernelPoint b) {
       gk_set_fill_mode(graphics_state.write_mode);
       gk_fill_round_rect(rect(a.x, a.y, b.x, b.y), 40, 40, graphics_state.fill_pattern);
       gk_set_fill_mode(0);
     }},
    {"6", [](KernelPoint a, KernelPoint b) { gk_frame_oval(rect(a.x, a.y, b.x, b.y)); }},
    {"^", [](KernelPoint a, KernelPoint b) {
       gk_set_fill_mode(graphics_state.write_mode);
       gk_fill_oval(rect(a.x, a.y, b.x, b.y), graphics_state.fill_pattern);
       gk_frame_oval(rect(a.x, a.y, b.x, b.y));
       gk_set_fill_mode(0);
     }},
};

// The drag runs over and back across the anchor and ends up and left of it
// (the corners reach the kernel unsorted); the k-line ends farther across
// than down, so it is horizontal.
TEST(bands, LeaveOnlyTheFinalShapeForEveryShapePenAndDash) {
  for (const Attributes& at : ATTRIBUTES)
    for (const Shape& shape : SHAPES) {
      SCOPED_TRACE(std::string(shape.key) + " pen " + std::to_string(at.pen) + " dash " +
                   std::to_string(at.dash) + " mode " + std::to_string(at.mode));
      DrawPc v;
      std::vector<uint8_t> before;
      v.start().key(shape.key).then([&] {
        graphics_state.pen_width = graphics_state.pen_height = at.pen;
        graphics_state.line_dash_style = at.dash;
        graphics_state.write_mode = at.mode;
        graphics_state.fill_pattern = 7;
        scatter_dots(v);
        before = v.clean_video();
      });
      v.drag({{200, 100}, {260, 140}, {150, 60}, {320, 20}, {130, 80}});
      v.then([&] {
        EXPECT_EQ(v.drawing(), expected(v, before, [&] { shape.final({200, 100}, {130, 80}); }));
      });
      v.finish().run_to_exit();
    }
}

// The shifted key that starts the drag anchors it where the cursor was;
// its own step is the drag's first.
TEST(bands, ADragEndedByAPlainArrowKeyEndsWhereTheKeyMovedIt) {
  DrawPc v;
  std::vector<uint8_t> before;
  v.start().key("4").move(50, 50).then([&] { before = v.clean_video(); });
  v.key("Shift+Right Shift+Right Shift+Down Right");
  v.then([&] {
    EXPECT_EQ(v.drawing(), expected(v, before, [] { gk_frame_rect(rect(50, 50, 52, 51)); }));
    EXPECT_EQ(cursor_x, 52);
  });
  v.finish().run_to_exit();
}

TEST(bands, AClickWithoutMovementDrawsAOnePointShapeAndNothingElse) {
  for (const char* key : {"4", "5", "6", "2"}) {
    SCOPED_TRACE(key);
    DrawPc v;
    std::vector<uint8_t> before;
    v.start().key(key).move(300, 90).then([&] {
      scatter_dots(v);
      before = v.clean_video();
    });
    v.click(300, 90).then([&] {
      const auto shown = v.drawing();
      int changed = 0;
      const auto was = expected(v, before, [] {});
      for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != was[i];
      EXPECT_LE(changed, 1) << "at most the byte of the one point";
      EXPECT_EQ(DrawPc::dot(shown, 300, 90), 1);
    });
    v.finish().run_to_exit();
  }
}

TEST(bands, AClickOnAStatusFieldEndsTheToolWithoutADrag) {
  DrawPc v;
  v.start().key("4").click(100, 195).then([&] {
    EXPECT_TRUE(v.shows_at(45, 50, "  Graphics Catagories")) << "F2 opened the category menu";
  });
  v.key("Esc").then([&] {
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 0);
    EXPECT_TRUE(v.shows_tool("     Rectangle      "));
  });
  // F1-Text: the text mode, then F1 brings the graphics mode back.
  v.click(20, 195).key("F1").then([&] {
    EXPECT_TRUE(v.shows_tool("    Pencil Draw     "));
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 0);
  });
  v.finish().run_to_exit();
}

TEST(bands, KLineTieIsHorizontal) {
  DrawPc v;
  std::vector<uint8_t> before;
  v.start().key("3").then([&] { before = v.clean_video(); });
  v.drag({{100, 100}, {110, 110}}).then([&] {
    EXPECT_EQ(v.drawing(), expected(v, before, [] {
                gk_move_to(100, 100);
                gk_line_to(110, 100);
              }));
  });
  v.drag({{300, 100}, {305, 120}}).then([&] {
    EXPECT_EQ(v.count_dots(300, 101, 300, 120), 20) << "farther down than across: vertical";
  });
  v.finish().run_to_exit();
}

TEST(bands, RaysLeaveALineAtEveryPosition) {
  DrawPc v;
  std::vector<uint8_t> before;
  v.start().key("Alt+2").then([&] { before = v.clean_video(); });
  v.drag({{100, 100}, {200, 100}, {100, 150}, {50, 20}}).then([&] {
    EXPECT_EQ(v.drawing(), expected(v, before, [] {
                gk_pen_normal();
                for (KernelPoint p : {KernelPoint{200, 100}, {100, 150}, {50, 20}}) {
                  gk_move_to(100, 100);
                  gk_line_to(p.x, p.y);
                }
              }));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
