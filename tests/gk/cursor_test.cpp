// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/devices/cga.h"

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

struct CursorTest : KernelFixture {
  CursorTest() { open_screen(); }
  void move(int x, int y) { call(Op::MOVE_CURSOR, {uint16_t(x), uint16_t(y)}); }
};

TEST_F(CursorTest, ShownThenHiddenLeavesVideoMemoryAsItWas) {
  struct Place {
    int x, y;
  } places[] = {{320, 100}, {0, 0}, {639, 199}, {3, 197}};
  for (int style : {0, 2, 3, 9})
    for (const Place& p : places) {
      scribble_video(31);
      call(Op::SET_CURSOR_STYLE, {uint16_t(style)});
      move(p.x, p.y);
      const auto before = video();
      call(Op::SHOW_CURSOR);
      EXPECT_TRUE(video() != before) << "style " << style << " shows at " << p.x << "," << p.y;
      // Moving and restyling while shown means the dots under each earlier image must be put back
      // too. From (0, 0) this also moves to a negative y.
      move(p.x + 5, p.y - 3);
      call(Op::SET_CURSOR_STYLE, {uint16_t(style == 2 ? 3 : 2)});
      call(Op::HIDE_CURSOR);
      EXPECT_TRUE(video() == before) << "style " << style << " at " << p.x << "," << p.y;
    }
}

TEST_F(CursorTest, ShowIsAFlagNotACount) {
  // Relies on the cursor being hidden here, since the last check expects this state again.
  const auto blank = video();
  move(100, 100);
  for (int i = 0; i < 3; ++i) call(Op::HIDE_CURSOR);
  call(Op::SHOW_CURSOR);
  const auto shown = video();
  EXPECT_TRUE(shown != blank) << "one show after several hides shows it";
  call(Op::SHOW_CURSOR);
  EXPECT_TRUE(video() == shown) << "a second show draws nothing more";
  call(Op::HIDE_CURSOR);
  EXPECT_TRUE(video() == blank);
}

// The dots each shape inverts, row by row from the hot spot's row minus the
// hot spot: bit 15 is the column hot_x dots left of the position.
struct Shape {
  int style, hot_x, hot_y;
  std::vector<uint16_t> rows;
};
const Shape SHAPES[] = {
    {0, 0, 0, {0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xF800, 0xD800, 0x8C00,
               0x0C00, 0x0600}},
    {2, 7, 7, {0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0000, 0x0000, 0xF83E, 0x0000, 0x0000,
               0x0100, 0x0100, 0x0100, 0x0100, 0x0100}},
    {3, 4, 3, {0xFFC0, 0x8040, 0x8040, 0x8040, 0x8040, 0x8040, 0xFFC0}},
};

// Every dot of every shape lands where its image says, at every offset
// within a byte and where the screen's edges cut it, and nothing else moves.
TEST_F(CursorTest, InvertsExactlyTheShapesDotsClippedToTheScreen) {
  const int xs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 317, 322, 630, 632, 635, 638, 639};
  const int ys[] = {0, 2, 7, 100, 190, 197, 199};
  for (const Shape& shape : SHAPES)
    for (int x : xs)
      for (int y : ys) {
        call(Op::HIDE_CURSOR);
        scribble_video(7);
        call(Op::SET_CURSOR_STYLE, {uint16_t(shape.style)});
        move(x, y);
        std::vector<uint8_t> expected = video();
        for (size_t row = 0; row < shape.rows.size(); ++row)
          for (int col = 0; col < 16; ++col) {
            const int dx = x - shape.hot_x + col, dy = y - shape.hot_y + int(row);
            if (!((shape.rows[row] >> (15 - col)) & 1) || dx < 0 || dx > 639 || dy < 0 || dy > 199)
              continue;
            expected[pc::cga_graphics_offset(dx, dy)] ^= uint8_t(0x80 >> (dx & 7));
          }
        call(Op::SHOW_CURSOR);
        EXPECT_TRUE(video() == expected) << "style " << shape.style << " at " << x << "," << y;
      }
}

// Operations whose dots the kernel knows beforehand (a plotted pen stamp, a
// dot read, a plain character) leave the cursor in video memory when they
// miss it. Whether they miss it or not, each draws and reads as if the
// cursor were not there: the same as with the cursor hidden all along.
struct CursorReachTest : CursorTest {
  pc::FarPtr font = alloc(2656);
  uint32_t font_bytes = 2656;

  CursorReachTest() {
    std::filesystem::copy_file(std::filesystem::path(VELLO_FONTS_DIR) / "SYSTEM08.FNT",
                               folder / "SYSTEM08.FNT");
    const pc::FarPtr name = string("SYSTEM08.FNT");
    EXPECT_GT(call16(Op::LOAD_FONT, {lo(name), hi(name), POINTER_MARK, lo(font), hi(font), 2656}), 0);
  }

  // The video memory and the results of `op` after it ran with the cursor
  // shown (and then hidden), or hidden all along. With `font_in_video` the
  // font is first copied into video memory, with its glyphs in the rows the cursor covers.
  std::pair<std::vector<uint8_t>, std::vector<uint32_t>> run(
      bool shown, bool font_in_video, const std::function<std::vector<uint32_t>()>& op) {
    call(Op::HIDE_CURSOR);
    scribble_video(17);
    pc::FarPtr f = font;
    if (font_in_video) {
      f = pc::FarPtr{uint16_t(pc::cga_graphics_offset(0, 90)), pc::CGA_SEGMENT};
      std::memmove(mem.span(f, font_bytes).data(), mem.span(font, font_bytes).data(), font_bytes);
    }
    call(Op::SET_FONT, {lo(f), hi(f)});
    call(Op::SET_CURSOR_STYLE, {2});
    move(100, 100);
    if (shown) call(Op::SHOW_CURSOR);
    const std::vector<uint32_t> results = op();
    call(Op::HIDE_CURSOR);
    return {video(), results};
  }
};

TEST_F(CursorReachTest, OperationsNearTheCursorSeeTheScreenWithoutIt) {
  // The cross at (100, 100) covers x 93..108 and y 93..107.
  struct Case {
    std::string what;
    std::function<std::vector<uint32_t>(CursorReachTest&)> op;
    bool font_in_video = false;
  };
  auto plot = [](int x, int y, int w, int h) {
    return [=](CursorReachTest& t) {
      t.call(Op::SET_PEN_MODE, {N_INVERT});
      t.call(Op::SET_PEN_SIZE, {uint16_t(w), uint16_t(h)});
      t.call(Op::PLOT, {uint16_t(x), uint16_t(y)});
      return std::vector<uint32_t>{};
    };
  };
  auto dots = [](int x, int y) {
    return [=](CursorReachTest& t) {
      std::vector<uint32_t> out;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          out.push_back(t.call(Op::GET_PIXEL, {uint16_t(x + dx), uint16_t(y + dy)}));
      return out;
    };
  };
  auto text = [](int baseline) {
    return [=](CursorReachTest& t) {
      t.call(Op::SET_TEXT_MODE, {N_INVERT});
      // Every printable character, in lines of 64 from x 96 to the edge.
      for (int c = 33; c < 127; ++c) {
        if ((c - 33) % 64 == 0) t.call(Op::MOVE_TO, {96, uint16_t(baseline + (c - 33) / 64 * 10)});
        t.call(Op::DRAW_CHAR, {uint16_t(c)});
      }
      return std::vector<uint32_t>{};
    };
  };
  const Case cases[] = {
      {"plot on the cursor", plot(100, 100, 1, 1)},
      {"plot just left of it", plot(92, 100, 1, 1)},
      {"plot whose stamp reaches it", plot(90, 90, 4, 4)},
      {"plot whose stamp ends beside it", plot(90, 90, 3, 3)},
      {"dots around its corner", dots(93, 93)},
      {"dots around its gap", dots(100, 100)},
      {"dots beside it", dots(91, 100)},
      {"text above it", text(80)},
      {"text over its top rows", text(95)},
      {"text below it", text(118)},
      {"text over its bottom rows", text(111)},
      {"text from a font under it", text(50), true},
  };
  for (const Case& c : cases) {
    const auto op = [&] { return c.op(*this); };
    const auto hidden = run(false, c.font_in_video, op);
    const auto shown = run(true, c.font_in_video, op);
    EXPECT_TRUE(shown.first == hidden.first) << c.what;
    EXPECT_EQ(shown.second, hidden.second) << c.what;
  }
}

// Drawing and reading dots while the cursor is shown sees the screen, not
// the cursor, and leaves no trace of it.
TEST_F(CursorTest, DrawingUnderTheShownCursorIsUndisturbed) {
  scribble_video(32);
  const pc::FarPtr r = rect(90, 90, 110, 110);
  call(Op::SET_FILL_MODE, {N_INVERT});
  call(Op::FILL_RECT, {lo(r), hi(r), 1});
  const auto reference = video();
  const uint16_t under = call16(Op::GET_PIXEL, {100, 100});
  // A second inverting fill undoes the first, so the fill made under the cursor below starts from
  // the same dots as the reference did.
  call(Op::FILL_RECT, {lo(r), hi(r), 1});

  call(Op::SET_CURSOR_STYLE, {3});
  move(100, 100);
  call(Op::SHOW_CURSOR);
  call(Op::FILL_RECT, {lo(r), hi(r), 1});
  EXPECT_EQ(call16(Op::GET_PIXEL, {100, 100}), under);
  call(Op::HIDE_CURSOR);
  EXPECT_TRUE(video() == reference);
}

}  // namespace
}  // namespace gk::testing
