// SPDX-License-Identifier: MIT
// Typing on a booted PC: what the text mode draws for each font, write mode
// and style is compared dot for dot with what the kernel's text renderer
// draws for the call the text mode must make.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "programs/core/buffers.h"
#include "programs/text/text_settings.h"
#include "tests/programs_core/booted/vellomatic_pc.h"
#include "tests/programs_text_fonts/booted/kernel_reference.h"

namespace vellomatic {
namespace {

using testing::KernelReference;
using testing::VellomaticPc;

// The pen sits on a byte boundary, 200 / 8 = 25, well inside the striped band that
// paint_background() lays down.
constexpr int X = 200, Y = 100;
constexpr int TEXT_LINES = 187;

enum class Slot { Default, Elected, Stroked };

pc::FarPtr slot_font(Slot slot) {
  switch (slot) {
    case Slot::Default: return buffers.default_map_font;
    case Slot::Elected: return buffers.elected_map_font;
    default: return buffers.stroked_font;
  }
}

const char* slot_key(Slot slot) {
  switch (slot) {
    case Slot::Default: return "Alt+F1";
    case Slot::Elected: return "Alt+F3";
    default: return "Alt+F2";
  }
}

// A band of stripes behind the typing place, so that every write mode shows.
void paint_background(VellomaticPc& v) {
  // The cursor lives in video memory too, so it is taken off before the bytes under it are
  // overwritten and put back afterwards.
  gk_hide_cursor();
  // The band covers rows 60 to 140 and bytes 10 to 39, which are dots 80 to 319.
  for (int y = Y - 40; y <= Y + 40; ++y)
    for (int b = 10; b < 40; ++b) {
      const uint32_t at = (uint32_t(pc::CGA_SEGMENT) << 4) + pc::cga_graphics_offset(8 * b, y);
      // Every third row gets 0x0F and the others 0xCC, so a character meets both lit and unlit
      // dots. On a blank screen Erase, for one, would change nothing.
      v.memory().write8(at, y % 3 ? 0xCC : 0x0F);
    }
  gk_show_cursor();
}

// Copies the PC with the kernel's cursor hidden, so that its dots do not become part of the
// expected picture.
std::unique_ptr<KernelReference> snapshot(VellomaticPc& v) {
  gk_hide_cursor();
  auto ref = std::make_unique<KernelReference>(v.memory());
  gk_show_cursor();
  return ref;
}

// The test cases fill this by position, so the order of the fields matters: the first five are for
// the bit-mapped fonts, the last five for the stroked font.
struct Settings {
  int16_t style = STYLE_PROPORTIONAL, underline = 0, gap = 0, path = 0, mode = 0;
  int16_t stroke_width = 24, stroke_height = 16, slant = 0, direction = 0, stroke_style = 0x80;
};

void apply(const Settings& s) {
  TextSettings& t = text_settings;
  t.map_style = s.style;
  // The program holds the proportional choice in a setting of its own besides the style bit, so
  // both are set from the same bit and cannot disagree.
  t.map_proportional = (s.style & STYLE_PROPORTIONAL) ? MAP_PROPORTIONAL : int16_t(0);
  t.underline = s.underline;
  t.under_gap = s.gap;
  t.map_path = s.path;
  t.map_write_mode = s.mode;
  t.stroke_width = s.stroke_width;
  t.stroke_height = s.stroke_height;
  t.stroke_slant = s.slant;
  t.stroke_direction = s.direction;
  t.stroke_style = s.stroke_style;
}

// The settings are what the program is given, and the expected state is written out separately
// instead of being computed from them, so a wrong conversion in the program shows up.
struct TypingCase {
  const char* what;
  Slot slot;
  Settings settings;
  // The attributes the kernel must hold for each character (font aside).
  gk::text::TextState expected;
};

gk::text::TextState state(unsigned face, int underline, int gap, int path, int mode,
                          int slant = 0, int width = 0, int height = 0) {
  gk::text::TextState s;
  s.face = face;
  s.underline = underline;
  s.underline_gap = gap;
  s.path = path;
  s.slant = slant;
  s.char_width = width;
  s.char_height = height;
  s.mode = gk::WriteMode(mode);
  return s;
}

TEST(typing, EachFontWriteModeAndStyleDrawsWhatTheKernelDrawsForTheCall) {
  // Stroked slant and direction are set in units ten times larger than the kernel's: slant 20 and
  // direction 30 must arrive as slant 200 and path 300. The path of a bit-mapped font, such as
  // 900, passes unchanged.
  const TypingCase cases[] = {
      {"default N Replace", Slot::Default, {0x80, 0, 0, 0, 0}, state(0x80, 0, 0, 0, 0)},
      {"default N Overlay bold italic", Slot::Default, {0x83, 0, 0, 0, 1}, state(0x83, 0, 0, 0, 1)},
      {"elected N Invert underline strikeout", Slot::Elected, {0x8C, 2, 1, 0, 2},
       state(0x8C, 2, 1, 0, 2)},
      {"elected N Erase fixed", Slot::Elected, {0, 0, 0, 0, 3}, state(0, 0, 0, 0, 3)},
      {"elected I Replace path up", Slot::Elected, {0x80, 0, 0, 900, 4}, state(0x80, 0, 0, 900, 4)},
      {"default I Overlay path left", Slot::Default, {0x80, 0, 0, 1800, 5},
       state(0x80, 0, 0, 1800, 5)},
      {"elected I Invert bold path down", Slot::Elected, {0x81, 0, 0, 2700, 6},
       state(0x81, 0, 0, 2700, 6)},
      {"default I Erase underline", Slot::Default, {0x84, 3, 0, 0, 7}, state(0x84, 3, 0, 0, 7)},
      {"stroked Overlay slanted and turned", Slot::Stroked,
       {0x80, 0, 0, 0, 0, 30, 24, 20, 30, 0x80}, state(0x80, 0, 0, 300, 0, 200, 30, 24)},
      {"stroked Overlay fixed space", Slot::Stroked, {0x80, 0, 0, 0, 0, 20, 12, 0, 0, 0},
       state(0, 0, 0, 0, 0, 0, 20, 12)},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    VellomaticPc v;
    std::unique_ptr<KernelReference> ref;
    // The settings are in place before the font key is pressed. The stripes and the pen follow
    // once that key is done, and the snapshot comes last so that it holds the stripes.
    v.start().then([&] { apply(c.settings); }).key(slot_key(c.slot)).then([&] {
      paint_background(v);
      text_x = X;
      text_y = Y;
      ref = snapshot(v);
    });
    v.type("Ab").then([&] {
      gk::text::TextState expected = c.expected;
      expected.font = slot_font(c.slot);
      // A bit-mapped font's cell size is read from the program's settings, while a stroked case
      // states its size in the table.
      if (c.slot != Slot::Stroked) {
        expected.char_width = text_settings.cell_width;
        expected.char_height = text_settings.cell_height;
      }
      // This is taken before ref->draw(), which changes the copy. Without the check against it, a
      // program and a reference that both drew nothing would agree and pass.
      const auto before = ref->lines(0, TEXT_LINES);
      ref->draw(expected, X, Y, "Ab");
      const auto shown = v.window_lines(0, TEXT_LINES);
      EXPECT_NE(shown, before) << "the characters left no mark";
      EXPECT_EQ(shown, ref->lines(0, TEXT_LINES));
    });
    v.finish().run_to_exit();
  }
}

// Replace clears the W x H cell the character covers and draws it upright
// and horizontal, whatever the slant and direction say.
TEST(typing, StrokedReplaceClearsTheCellAndTypesUpright) {
  VellomaticPc v;
  std::unique_ptr<KernelReference> ref;
  Settings s;
  s.slant = 30;
  s.direction = 90;
  s.stroke_style = 0;
  v.start().then([&] {
    apply(s);
    // Zero selects Replace. Settings has no field for it, so it is set after apply().
    text_settings.stroke_overlay = 0;
  });
  v.key("Alt+F2").then([&] {
    text_x = X;
    text_y = Y;
  });
  // The pen goes back to X after the "W", so the "i" lands on top of it, and the snapshot already
  // contains the "W" that Replace has to clear.
  v.type("W").then([&] {
    text_x = X;
    ref = snapshot(v);
  });
  v.type("i").then([&] {
    // A quarter of the cell lies below the pen's row: with Y = 100 and H = 16 the cell runs from
    // row 88 to row 104.
    const int W = 24, H = 16, bottom = Y + H / 4, top = bottom - H;
    ref->clear(gk::ClipRect{X, top, X + W, bottom});
    gk::text::TextState upright = state(0, 0, 0, 0, 0, 0, W, H);
    upright.font = buffers.stroked_font;
    ref->draw(upright, X, Y, "i");
    const auto shown = v.window_lines(0, TEXT_LINES);
    const auto expected = ref->lines(0, TEXT_LINES);
    int differing = 0;
    for (int y = 0; y < TEXT_LINES; ++y)
      for (int x = 0; x < 640; ++x) {
        // The border is left out of the comparison, as whole lines across the window: columns 200
        // and 224 and rows 88 and 104.
        const bool edge = (x == X || x == X + W) || (y == top || y == bottom);
        if (!edge && VellomaticPc::dot(shown, x, y) != VellomaticPc::dot(expected, x, y)) {
          ++differing;
        }
      }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(text_settings.stroke_slant, 30) << "Replace leaves the slant setting alone";
  });
  v.finish().run_to_exit();
}

// A tall stroked cell low in the window: the Replace erase of typing, of
// Space and of Box Text's line stays in the text area, so the status line's
// rule (row 188) under the cell is whole afterwards.
TEST(typing, StrokedReplaceEraseStaysAboveTheStatusLine) {
  // By the same quarter rule this cell would reach from row 132 to row 196, past the rule at row
  // 188, so an unclipped erase would cut it.
  constexpr int LOW_Y = 180, TALL = 64;
  const char* const ways[] = {"i", "Space", "F3 F1 F2 Enter"};
  for (const char* keys : ways) {
    VellomaticPc v;
    Settings s;
    s.stroke_height = TALL;
    v.start().then([&] {
      apply(s);
      text_settings.stroke_overlay = 0;
    });
    v.key("Alt+F2").then([&] {
      text_x = X;
      text_y = LOW_Y;
    });
    // The first two ways erase one cell at the pen. The third opens the box, switches it to
    // Replace and types a line of two characters.
    if (std::string(keys) == "i")
      v.type("i");
    else if (std::string(keys) == "Space")
      v.key("Space");
    else
      v.key(keys).type("ab").key("Enter");
    v.then([&] {
      hide_text_cursor();  // the cursor's own dots are not the erase's
      gk_hide_cursor();
      // Bytes 25 to 31 span two cells of 24 dots from X, the width of the "ab" line. In a whole
      // rule all eight dots of each byte are lit.
      for (int col = X / 8; col <= (X + 2 * s.stroke_width) / 8; ++col)
        EXPECT_EQ(v.screen_byte(188, col), 0xFF) << keys << ": byte " << col << " of row 188";
      gk_show_cursor();
      show_text_cursor();
    });
    v.finish().run_to_exit();
  }
}

// Without VELLO_SOURCE_DIR the fonts folder is looked for in the working directory. A file that
// cannot be opened gives an empty vector, which the caller's size check turns into a failure.
std::vector<uint8_t> read_font(const char* name) {
  const char* source = std::getenv("VELLO_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source ? source : ".") / "fonts" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An elected font whose cell exceeds 32 dots types plain whatever the style
// bits say; the proportional bit alone stays.
TEST(typing, LargeElectedFontTypesPlain) {
  const auto display = read_font("DISPLAY.FNT");
  // The size is asserted first because byte 86, the cell width, is read next. A width of 32 or
  // less would not exercise the rule at all.
  ASSERT_GT(display.size(), 96u);
  ASSERT_GT(int(display[86]), 32);
  VellomaticPc v;
  std::unique_ptr<KernelReference> ref;
  v.start().then([&] {
    auto slot = v.memory().span(buffers.elected_map_font, ELECTED_MAP_FONT_SIZE);
    // Zeroing the slot first keeps bytes of the font loaded there before from remaining behind a
    // shorter one.
    std::fill(slot.begin(), slot.end(), 0);
    std::copy(display.begin(), display.end(), slot.begin());
    apply(Settings{int16_t(0x80 | STYLE_BOLD | STYLE_ITALIC | STYLE_UNDERLINE | STYLE_STRIKEOUT),
                   2, 3, 900, 1});
  });
  // The font is chosen only after its image is in the slot, and the width check confirms that the
  // program took the new cell size from it.
  v.key("Alt+F3").then([&] {
    EXPECT_GT(text_settings.cell_width, 32);
    text_x = X;
    text_y = Y;
    ref = snapshot(v);
  });
  v.type("Ab").then([&] {
    // Underline, gap and path were set to 2, 3 and 900 and must all arrive as 0. Write mode 1 is
    // kept.
    gk::text::TextState expected = state(0x80, 0, 0, 0, 1);
    expected.font = buffers.elected_map_font;
    expected.char_width = text_settings.cell_width;
    expected.char_height = text_settings.cell_height;
    ref->draw(expected, X, Y, "Ab");
    EXPECT_EQ(v.window_lines(0, TEXT_LINES), ref->lines(0, TEXT_LINES));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
