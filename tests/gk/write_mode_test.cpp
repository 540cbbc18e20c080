// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// The truth table of the eight write modes: the destination dot after
// drawing, for (source, destination) = (0,0), (0,1), (1,0), (1,1).
struct ModeRow {
  int mode;
  const char* name;
  bool result[4];
};
constexpr ModeRow MODES[] = {
    {0, "N Replace", {0, 0, 1, 1}}, {1, "N Overlay", {0, 1, 1, 1}},
    {2, "N Invert", {0, 1, 1, 0}},  {3, "N Erase", {0, 1, 0, 0}},
    {4, "I Replace", {1, 1, 0, 0}}, {5, "I Overlay", {1, 1, 0, 1}},
    {6, "I Invert", {1, 0, 0, 1}},  {7, "I Erase", {0, 0, 0, 1}},
};

// A stand-in for the text renderer: '1' draws one source-1 dot at the pen,
// '0' one source-0 dot, in the text mode it is given.
text::Advance dot_glyph(Surface& s, const ClipRect& clip, const text::TextState& t, int x, int y,
                        uint8_t c) {
  apply_dot(s, clip, x, y, c == '1', t.mode);
  return {1, 0};
}

struct WriteModeTest : KernelFixture {
  WriteModeTest() : KernelFixture(KernelOptions{dot_glyph}) { open_screen(); }

  // Draws a source dot at (x, y) through one of the four paths.
  using Path = std::function<void(WriteModeTest&, int mode, int x, int y, bool src)>;

  void check(const char* path_name, const Path& draw) {
    for (const ModeRow& row : MODES) {
      for (int i = 0; i < 4; ++i) {
        const bool src = i >= 2, dst = i & 1;
        const int x = 100 + 3 * i, y = 50;
        set_dot(x, y, dst);
        draw(*this, row.mode, x, y, src);
        EXPECT_EQ(dot(x, y), row.result[i])
            << path_name << ", " << row.name << ", source " << src << " on " << dst;
        EXPECT_FALSE(dot(x + 1, y) || dot(x - 1, y) || dot(x, y + 1)) << "one dot only";
      }
    }
  }
};

TEST_F(WriteModeTest, Pens) {
  check("pen", [](WriteModeTest& t, int mode, int x, int y, bool src) {
    t.call(Op::SET_PEN_MODE, {uint16_t(mode)});
    t.call(Op::SET_PEN_VALUE, {uint16_t(src)});
    t.call(Op::PLOT, {uint16_t(x), uint16_t(y)});
  });
}

TEST_F(WriteModeTest, Fills) {
  check("fill", [](WriteModeTest& t, int mode, int x, int y, bool src) {
    t.call(Op::SET_FILL_MODE, {uint16_t(mode)});
    const pc::FarPtr r = t.rect(x, y, x, y);
    t.call(Op::FILL_RECT, {lo(r), hi(r), uint16_t(src ? 1 : 0)});
  });
}

TEST_F(WriteModeTest, ImagePuts) {
  check("image", [](WriteModeTest& t, int mode, int x, int y, bool src) {
    const pc::FarPtr image = t.alloc(16);
    const bool keep = t.dot(x, y);
    t.set_dot(x, y, src);
    const pc::FarPtr r = t.rect(x, y, x, y);
    t.call(Op::SAVE_IMAGE, {lo(r), hi(r), lo(image), hi(image)});
    t.set_dot(x, y, keep);
    t.call(Op::SET_FILL_MODE, {uint16_t(mode)});
    t.call(Op::PUT_IMAGE, {lo(r), hi(r), lo(image), hi(image)});
  });
}

TEST_F(WriteModeTest, Text) {
  check("text", [](WriteModeTest& t, int mode, int x, int y, bool src) {
    t.call(Op::SET_TEXT_MODE, {uint16_t(mode)});
    t.call(Op::MOVE_TO, {uint16_t(x), uint16_t(y)});
    t.call(Op::DRAW_CHAR, {uint16_t(src ? '1' : '0')});
  });
}

}  // namespace
}  // namespace gk::testing
