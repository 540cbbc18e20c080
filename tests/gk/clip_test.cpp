// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// Checks that drawing stays inside the clip rectangle and that reading a dot off the screen gives
// 1. One clip is set before the loop, then each entry of DRAWINGS draws through the fixture on
// freshly scribbled video, and the result is compared with a copy taken just before. The 7 x 7 pen
// and the N_INVERT modes set in the constructor hold for the whole table.
struct ClipTest : KernelFixture {
  ClipTest() {
    open_screen();
    call(Op::SET_PEN_SIZE, {7, 7});
    call(Op::SET_PEN_MODE, {N_INVERT});
    call(Op::SET_FILL_MODE, {N_INVERT});
  }
  // Its width of 60000 does not fit a signed 16-bit word, so clipping has to cope with extents as
  // well as corners.
  pc::FarPtr big = rect(-30000, -20000, 30000, 20000);
  pc::FarPtr wide = rect(20, 20, 600, 180);
};

struct Drawing {
  const char* name;
  std::function<void(ClipTest&)> draw;
};

const Drawing DRAWINGS[] = {
    {"erase", [](ClipTest& t) { t.call(Op::ERASE_RECT, {lo(t.big), hi(t.big)}); }},
    {"fill rect", [](ClipTest& t) { t.call(Op::FILL_RECT, {lo(t.big), hi(t.big), 2}); }},
    {"frame rect",
     [](ClipTest& t) {
       const pc::FarPtr r = t.rect(100, 50, 600, 180);
       t.call(Op::FRAME_RECT, {lo(r), hi(r)});
     }},
    {"fill oval", [](ClipTest& t) { t.call(Op::FILL_OVAL, {lo(t.wide), hi(t.wide), 1}); }},
    {"frame oval", [](ClipTest& t) { t.call(Op::FRAME_OVAL, {lo(t.wide), hi(t.wide)}); }},
    {"fill round rect",
     [](ClipTest& t) { t.call(Op::FILL_ROUND_RECT, {lo(t.wide), hi(t.wide), 30, 30, 1}); }},
    {"line",
     [](ClipTest& t) {
       // The line falls one row every two columns, so at x 100 it is at y 50, inside the clip,
       // although both ends are off the screen.
       t.call(Op::MOVE_TO, {uint16_t(-390), uint16_t(-195)});
       t.call(Op::LINE_TO, {610, 305});
     }},
    {"plot", [](ClipTest& t) { t.call(Op::PLOT, {101, 51}); }},
    {"image put",
     [](ClipTest& t) {
       // 200 rows of 80 bytes plus the 6-byte header.
       const pc::FarPtr image = t.alloc(16006);
       const pc::FarPtr all = t.rect(0, 0, 639, 199);
       t.call(Op::FILL_RECT, {lo(all), hi(all), 1});  // clipped: only the clip area is set
       t.call(Op::SAVE_IMAGE, {lo(all), hi(all), lo(image), hi(image)});
       t.call(Op::PUT_IMAGE, {lo(all), hi(all), lo(image), hi(image)});
     }},
};

TEST_F(ClipTest, NothingOutsideTheClipRectangleChanges) {
  const pc::FarPtr clip = rect(130, 70, 90, 40);  // corners in any order
  call(Op::CLIP_RECT, {lo(clip), hi(clip)});
  for (const Drawing& d : DRAWINGS) {
    scribble_video(3);
    const auto before = video();
    d.draw(*this);
    bool inside_changed = false;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 640; ++x) {
        // Even rows start at 0 and odd rows at 0x2000, 80 bytes each, leftmost dot in bit 7: dot
        // (100, 51) is bit 3 of byte 8192 + 25 * 80 + 12 = 10204.
        const uint32_t at = (y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 3);
        const bool was = (before[at] >> (7 - (x & 7))) & 1;
        const bool inside = x >= 90 && x <= 130 && y >= 40 && y <= 70;
        if (inside) {
          inside_changed |= dot(x, y) != was;
        } else if (dot(x, y) != was) {
          ADD_FAILURE() << d.name << " changed " << x << "," << y;
          // Leaves both loops, so a stray drawing reports one dot instead of thousands.
          goto next;
        }
      }
    EXPECT_TRUE(inside_changed) << d.name << " draws inside the clip";
  next:;
  }
}

TEST_F(ClipTest, GetPixelAnswersSetOutsideTheScreen) {
  scribble_video(5);
  struct Case {
    int x, y;
  } outside[] = {{-1, 0}, {640, 10}, {5, -1}, {5, 200}, {-32768, 32767}};
  for (const Case& c : outside)
    EXPECT_EQ(call16(Op::GET_PIXEL, {uint16_t(c.x), uint16_t(c.y)}), 1) << c.x << "," << c.y;
  for (int x : {0, 1, 319, 639})
    EXPECT_EQ(call16(Op::GET_PIXEL, {uint16_t(x), 199}), dot(x, 199) ? 1 : 0) << x;
}

}  // namespace
}  // namespace gk::testing
