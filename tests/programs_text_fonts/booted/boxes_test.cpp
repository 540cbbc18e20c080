// SPDX-License-Identifier: MIT
// The two font option boxes reached from the text mode's F2 and F3 on a
// booted PC, and a Box Text line compared with what the kernel draws.

#include <gtest/gtest.h>

#include "programs/core/buffers.h"
#include "programs/text/text_settings.h"
#include "tests/programs_core/booted/vellomatic_pc.h"
#include "tests/programs_text_fonts/booted/kernel_reference.h"

namespace vellomatic {
namespace {

using testing::KernelReference;
using testing::VellomaticPc;

constexpr int TEXT_LINES = 187;

TEST(font_boxes, BitMappedBoxKeepsItsChangesButOnlyEnterChangesTheFont) {
  VellomaticPc v;
  std::vector<uint8_t> before;
  v.start().then([&] { before = v.window_lines(0, TEXT_LINES); });
  v.key("F2 F7 Esc").then([&] {
    EXPECT_EQ(font_kind, DEFAULT_MAP);
    EXPECT_EQ(text_settings.elected, 1);
    EXPECT_EQ(v.window_lines(0, TEXT_LINES), before) << "the box leaves no trace";
  });
  v.key("F2").repeat("F4", 4).key("F10 Enter").then([&] {
    EXPECT_EQ(font_kind, ELECTED_MAP);
    EXPECT_EQ(text_settings.cell_width, 13) << "A1210.FNT";
    EXPECT_EQ(text_settings.underline, 0);
    EXPECT_EQ(text_settings.map_style & STYLE_UNDERLINE, 0);
    EXPECT_EQ(text_settings.map_write_mode, 1);
  });
  v.finish().run_to_exit();
}

// The slant sample is drawn small; after ESC the stroked font types at its
// own size again, whichever sample the box drew last.
TEST(font_boxes, StrokedFontTypesAtItsSizeAfterEscape) {
  VellomaticPc v;
  std::unique_ptr<KernelReference> ref;
  constexpr int X = 200, Y = 100;
  v.start().key("Alt+F2").then([&] {
    text_x = X;
    text_y = Y;
  });
  v.key("F3 F2 F2 Esc").then([&] {
    gk_hide_cursor();
    ref = std::make_unique<KernelReference>(v.memory());
    gk_show_cursor();
  });
  v.type("A").then([&] {
    gk::text::TextState typed;
    typed.font = buffers.stroked_font;
    typed.face = 0x80;
    typed.char_width = text_settings.stroke_width;
    typed.char_height = text_settings.stroke_height;
    typed.mode = gk::N_REPLACE;
    ref->draw(typed, X, Y, "A");
    EXPECT_EQ(v.window_lines(0, TEXT_LINES), ref->lines(0, TEXT_LINES));
  });
  v.finish().run_to_exit();
}

// The line is drawn by the kernel at the text cursor in the stroked size,
// proportional, slanted and turned in Overlay; the cursor stays.
TEST(font_boxes, BoxTextLineIsDrawnAtTheCursorWhichStays) {
  VellomaticPc v;
  std::unique_ptr<KernelReference> ref;
  v.start().key("Tab Down Down Down Down").then([&] {
    text_settings.stroke_slant = 15;
    text_settings.stroke_direction = 10;
    gk_hide_cursor();
    ref = std::make_unique<KernelReference>(v.memory());
    gk_show_cursor();
  });
  int16_t x = 0, y = 0;
  v.then([&] {
    x = text_x;
    y = text_y;
  });
  v.key("F3 F1 Enter").type("Hi there").key("Enter").then([&] {
    EXPECT_EQ(text_x, x);
    EXPECT_EQ(text_y, y);
    EXPECT_EQ(font_kind, STROKED);
    gk::text::TextState line;
    line.font = buffers.stroked_font;
    line.face = 0x80;
    line.path = 100;
    line.slant = 150;
    line.char_width = 24;
    line.char_height = 16;
    line.mode = gk::N_REPLACE;
    const auto before = ref->lines(0, TEXT_LINES);
    ref->draw(line, x, y, "Hi there");
    const auto shown = v.window_lines(0, TEXT_LINES);
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, ref->lines(0, TEXT_LINES));
  });
  v.finish().run_to_exit();
}

// In Replace the line's place, a stroked cell per character, is cleared
// before the upright line is drawn: what was typed there before is gone.
TEST(font_boxes, BoxTextInReplaceClearsWhatWasUnderTheLine) {
  VellomaticPc v;
  std::unique_ptr<KernelReference> ref;
  constexpr int X = 40, Y = 60;
  v.start().then([&] {
    text_x = X;
    text_y = Y - 8;
  });
  v.type("##########").then([&] {
    text_x = X;
    text_y = Y;
  });
  v.type("##########").then([&] {
    text_x = X;
    text_y = Y;
    gk_hide_cursor();
    ref = std::make_unique<KernelReference>(v.memory());
    gk_show_cursor();
  });
  v.key("F3 F1 F2 Enter").type("ab").key("Enter").then([&] {
    const int quarter = 16 / 4;
    ref->clear(gk::ClipRect{X, Y + quarter - 16, X + 2 * 24 - 1, Y + quarter});
    gk::text::TextState line;
    line.font = buffers.stroked_font;
    line.face = 0x80;
    line.char_width = 24;
    line.char_height = 16;
    line.mode = gk::N_REPLACE;
    ref->draw(line, X, Y, "ab");
    EXPECT_EQ(v.window_lines(0, TEXT_LINES), ref->lines(0, TEXT_LINES));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
