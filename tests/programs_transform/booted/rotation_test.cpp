// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/print/selection_rect.h"
#include "programs/transform/rotation.h"
#include "tests/programs_transform/booted/transform_pc.h"

namespace vellomatic {
namespace {

using testing::all_lines;
using testing::set_screen_dot;
using testing::VellomaticPc;

TEST(rotation, OffsetsTurnClockwiseByTheAngle) {
  const struct {
    int16_t angle;
    RotatedOffset want;
  } cases[] = {{0, {-2, 5}}, {1, {-5, -2}}, {2, {2, -5}}};
  for (const auto& c : cases) {
    rotation_settings.rotation_angle = c.angle;
    const RotatedOffset got = rotate_offset(5, 2);
    EXPECT_EQ(got.x, c.want.x) << c.angle;
    EXPECT_EQ(got.y, c.want.y) << c.angle;
  }
  reset_rotation();
}

// A source (64, 40)-(128, 80) turned by 180 degrees: its target starts at
// (0, -1)-(64, 40), turned on both axes; four steps right and three down
// put it at (32, 23)-(96, 64), so source dot (x, y) lands on (160 - x, 104
// - y), and the part that overlaps the source is erased with it when
// erase-old is on.
TEST(rotation, HalfTurnOverAnOverlappingTargetWithAndWithoutEraseOld) {
  for (const bool erase_old : {true, false}) {
    SCOPED_TRACE(erase_old);
    VellomaticPc v;
    v.start().then([&] {
      selection_rects.rotation_source_rect = make_selection_rect(64, 40, 128, 80);
      set_screen_dot(v, 64, 40);   // lands on (96, 64), inside the source
      set_screen_dot(v, 127, 79);  // lands on (33, 25)
      set_screen_dot(v, 100, 50);  // lands on (60, 54)
    });
    v.key("F5 F1 Right").key(erase_old ? "F2 Enter" : "Enter");
    v.key("Enter").key("Right Right Right Right Down Down Down Enter").then([&] {
      EXPECT_EQ(selection_rects.rotation_target_rect, make_selection_rect(32, 23, 96, 64));
      const auto lines = all_lines(v);
      EXPECT_TRUE(VellomaticPc::dot(lines, 33, 25));
      EXPECT_TRUE(VellomaticPc::dot(lines, 60, 54));
      EXPECT_EQ(VellomaticPc::dot(lines, 96, 64), !erase_old);
      EXPECT_EQ(VellomaticPc::dot(lines, 100, 50), !erase_old);
    });
    v.finish().run_to_exit();
  }
}

// A wide source turned by 90 degrees reaches far below the window: the dots
// stop at line 186, and the status line is left alone.
TEST(rotation, DotsBeyondLine186AreClipped) {
  VellomaticPc v;
  std::vector<uint8_t> before;
  v.start().then([&] {
    selection_rects.rotation_source_rect = make_selection_rect(0, 0, 320, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 320; ++x) set_screen_dot(v, x, y);
    before = all_lines(v);
  });
  v.key("F5 F1 F1 Enter").key("Enter").key("Right Right Right Enter").then([&] {
    const auto lines = all_lines(v);
    EXPECT_TRUE(VellomaticPc::dot(lines, 10, 186));
    for (int x = 0; x < 640; ++x) ASSERT_FALSE(VellomaticPc::dot(lines, x, 187)) << x;
    EXPECT_TRUE(std::equal(lines.begin() + 188 * SCREEN_LINE_BYTES, lines.end(),
                           before.begin() + 188 * SCREEN_LINE_BYTES));
    EXPECT_TRUE(VellomaticPc::dot(lines, 300, 10)) << "overlay keeps the source";
  });
  v.finish().run_to_exit();
}

TEST(rotation, EscInTheControlsOrEitherEditorRotatesNothing) {
  for (const char* keys : {"F5 F1 Esc", "F5 F1 Enter Esc", "F5 F1 Enter Enter Esc"}) {
    SCOPED_TRACE(keys);
    VellomaticPc v;
    std::vector<uint8_t> before;
    v.start().then([&] {
      set_screen_dot(v, 250, 40);
      before = all_lines(v);
    });
    v.key(keys).then([&] { EXPECT_EQ(all_lines(v), before); });
    v.finish().run_to_exit();
  }
}

}  // namespace
}  // namespace vellomatic
