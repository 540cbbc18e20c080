// SPDX-License-Identifier: MIT
// The "Bit Mapped Font Options" box, driven by keys on a bare PC whose
// stand-in kernel records what the box draws.

#include <gtest/gtest.h>

#include "box_pc.h"
#include "programs/core/buffers.h"
#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/text/fonts/map_font_options.h"
#include "programs/text/text_mode.h"
#include "programs/text/text_settings.h"

namespace vellomatic::testing {
namespace {

// Runs the map font box on a queued list of keys, then compares the settings it left and the texts
// and rectangles it drew with fixed expectations. A test presets the global text_settings, queues
// keys that end in ESC or ENTER, lets the box run to its return and then reads the globals and the
// recorder in pc. Settings persist from one run of the box to the next within a test, and some
// tests build on that, while pc.forget() drops the drawing recorded so far. The last test also
// holds typed text to the same rules as the box's sample.
constexpr int SAMPLE_BASELINE = 132;

class MapFontOptions : public ::testing::Test {
 protected:
  // Runs the box on the queued keys, which must end it.
  void run_box(std::initializer_list<uint16_t> keys) {
    // The keys must be queued before the call, since the box reads them until one ends it.
    pc.keys(keys);
    map_font_options_box();
    // A key left over means that the box ended too early. ASSERT_EQ leaves only this helper, so
    // the calling test still goes on to its own checks.
    ASSERT_EQ(pc.keys_left(), 0u);
  }

  // Each test gets its own recorder, but the settings it works on are globals outside the fixture.
  BoxPc pc;
};

TEST_F(MapFontOptions, OpensWithEveryTextAtItsCellAndTheStartValues) {
  // Two different digits show that the tens go to column 42 and the units to column 43.
  text_settings.space_width = 12;
  run_box({KEY_ESC});
  struct Cell {
    int column, row;
    const char* text;
  };
  const Cell cells[] = {
      {19, 2, "Bit Mapped Font Options"}, {25, 4, "F1-> Bold"},
      {25, 5, "F2-> Strikout"},           {25, 6, "F3-> Italics"},
      {20, 9, "F4 -> Underline:"},        {20, 10, "F5 -> Under gap:"},
      {20, 11, "F6 -> Path:"},            {20, 12, "F7 ->"},
      {20, 13, "F8 ->"},                  {20, 14, "F9/Alt F9 Space Width:"},
      {20, 16, "Write Mode:"},            {20, 17, "F10->"},
      {15, 19, "ENTER to proceed or ESC to exit."},
      {21, 4, "Off"},  {21, 5, "Off"},    {21, 6, "Off"},
      {36, 9, "Off"},  {36, 10, "Off"},   {31, 11, "<R> u  l  d "},
      {26, 12, "Default Map Font"},       {26, 13, "Proportional"},
      {26, 17, "Normal Replace "},        {42, 14, "1"}, {43, 14, "2"},
      {53, 5, "Height:"}, {60, 5, "0"}, {61, 5, "8"},
      {65, 5, "Width:"},  {71, 5, "0"}, {72, 5, "8"},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(pc.shown_at_cell(c.column, c.row), c.text) << "cell " << c.column << "," << c.row;
  // The blank is 31 characters long, the length of "Use Normal Overlay with Italics", so it covers
  // that hint completely when it does not apply.
  const auto blank_hint = pc.text_at(120, 60);
  ASSERT_TRUE(blank_hint);
  EXPECT_EQ(blank_hint->text, std::string(31, ' '));

  // The sample area is the frame drawn in by one dot on each side (400 to 401, 620 to 619), so
  // erasing it leaves the frame's lines standing.
  const KernelRect box{94, 4, 400, 162}, frame{400, 29, 620, 162}, sample{401, 30, 619, 161};
  // Looks for the kind and the exact rectangle anywhere in the record; the order of drawing is not
  // checked.
  auto has = [&](DrawnRect::Kind kind, KernelRect r) {
    for (const DrawnRect& d : pc.rects())
      if (d.kind == kind && d.rect == r) return true;
    return false;
  };
  EXPECT_TRUE(has(DrawnRect::Erased, box));
  EXPECT_TRUE(has(DrawnRect::Framed, box));
  EXPECT_TRUE(has(DrawnRect::Framed, frame));
  EXPECT_TRUE(has(DrawnRect::Erased, sample));
}

TEST_F(MapFontOptions, UnderlineCyclesThroughItsKindsAndKeepsTheStyleBitInStep) {
  struct Step {
    int16_t underline;
    bool bit;
    const char* label;
  };
  // Each step is one F4 in a fresh run of the box and starts from the value the step before left:
  // 0, 1, 2, 3 and back to 0. The style bit must be set exactly while the value is not 0.
  const Step steps[] = {{1, true, "<1>"}, {2, true, "<2>"}, {3, true, "<3>"}, {0, false, "Off"}};
  for (const Step& s : steps) {
    pc.forget();
    run_box({KEY_F4, KEY_ESC});
    EXPECT_EQ(text_settings.underline, s.underline);
    EXPECT_EQ((text_settings.map_style & STYLE_UNDERLINE) != 0, s.bit) << s.label;
    EXPECT_EQ(pc.shown_at_cell(36, 9), s.label);
  }
}

TEST_F(MapFontOptions, PathAndGapCycleAndWrap) {
  // Four presses of each key go once round its four values, so both settings end at the 0 they
  // started from.
  run_box({KEY_F6, KEY_F6, KEY_F6, KEY_F6, KEY_F5, KEY_F5, KEY_F5, KEY_F5, KEY_ESC});
  // Every label is 12 characters long, so each one covers the one before it.
  const std::vector<std::string> paths = {"<R> u  l  d ", " r <U> l  d ", " r  u <L> d ",
                                          " r  u  l <D>", "<R> u  l  d "};
  const auto shown = pc.history_at_cell(31, 11);
  // Guards the begin() + 5 below, which would run past the end of a shorter history. Only the
  // first five entries count, as later keys may draw the path again.
  ASSERT_GE(shown.size(), paths.size());
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5), paths);
  EXPECT_EQ(text_settings.map_path, 0);
  // Nine entries: one for the opening, four redraws by F6 with the gap still off, then one for
  // each F5.
  const std::vector<std::string> gaps = {"Off", "Off", "Off", "Off", "Off",
                                         "<1>", "<2>", "<3>", "Off"};
  EXPECT_EQ(pc.history_at_cell(36, 10), gaps);
  EXPECT_EQ(text_settings.under_gap, 0);
}

TEST_F(MapFontOptions, SpaceWidthAndWriteModeWrap) {
  struct Case {
    int16_t space_width;
    uint16_t key;
    int16_t expected;
    const char* tens;
    const char* units;
  };
  // The width runs from 2 to 80 and wraps both ways. The steps from 79 and 3 show that both ends
  // are themselves reached before the wrap.
  const Case cases[] = {
      {80, KEY_F9, 2, "0", "2"},
      {2, KEY_ALT_F9, 80, "8", "0"},
      {79, KEY_F9, 80, "8", "0"},
      {3, KEY_ALT_F9, 2, "0", "2"},
  };
  for (const Case& c : cases) {
    pc.forget();
    text_settings.space_width = c.space_width;
    run_box({c.key, KEY_ESC});
    EXPECT_EQ(text_settings.space_width, c.expected);
    EXPECT_EQ(pc.shown_at_cell(42, 14), c.tens);
    EXPECT_EQ(pc.shown_at_cell(43, 14), c.units);
  }

  pc.forget();
  // Mode 6 is two steps before the wrap: 6, 7, then 0. The history holds the opening name and one
  // more for each F10, all padded to 15 characters so that a shorter name leaves nothing of a
  // longer one.
  text_settings.map_write_mode = 6;
  run_box({KEY_F10, KEY_F10, KEY_ESC});
  EXPECT_EQ(text_settings.map_write_mode, 0);
  const std::vector<std::string> names = {"Inverse Invert ", "Inverse Erase  ", "Normal Replace "};
  EXPECT_EQ(pc.history_at_cell(26, 17), names);
}

TEST_F(MapFontOptions, EscapeKeepsTheSettingsButNotTheFontKind) {
  // Starts with only the proportional bit set, so F8 has to clear it while F1, F2 and F3 each set
  // their own.
  text_settings.map_style = STYLE_PROPORTIONAL;
  text_settings.map_write_mode = 1;
  // The 'x' and KEY_CTRL_PRTSC must be read and leave every result checked below untouched.
  run_box({KEY_F7, KEY_F1, KEY_F2, KEY_F3, KEY_F8, 0x2D78 /* x */, KEY_CTRL_PRTSC, KEY_ESC});
  // F7 changes text_settings.elected at once, but font_kind follows only on ENTER, so after ESC
  // the two differ.
  EXPECT_EQ(font_kind, DEFAULT_MAP);
  EXPECT_EQ(text_settings.elected, 1);
  EXPECT_EQ(pc.shown_at_cell(26, 12), "Elected Map Font");
  EXPECT_EQ(text_settings.map_style, STYLE_BOLD | STYLE_STRIKEOUT | STYLE_ITALIC);
  // The proportional choice is held twice, as a bit of map_style and in map_proportional, and F8
  // must change both.
  EXPECT_EQ(text_settings.map_proportional, 0);
  EXPECT_EQ(pc.shown_at_cell(26, 13), "Fixed Space ");
  EXPECT_EQ(pc.text_at(120, 60)->text, "Use Normal Overlay with Italics");
  // The sample shows the elected slot's height and width.
  EXPECT_EQ(pc.shown_at_cell(60, 5) + pc.shown_at_cell(61, 5), "10");
  EXPECT_EQ(pc.shown_at_cell(71, 5) + pc.shown_at_cell(72, 5), "12");
  // The text mode's cell stays that of the default font.
  EXPECT_EQ(text_settings.cell_width, 8);
}

TEST_F(MapFontOptions, EnterTypesWithTheChosenSlot) {
  run_box({KEY_F7, KEY_ENTER});
  EXPECT_EQ(font_kind, ELECTED_MAP);
  EXPECT_EQ(text_settings.cell_width, 12);
  EXPECT_EQ(text_settings.cell_height, 10);
  EXPECT_EQ(pc.attrs().font, buffers.elected_map_font.linear());

  // The first run left the elected slot chosen, so the same keys now lead back to the default font
  // and its cell of 8.
  run_box({KEY_F7, KEY_ENTER});
  EXPECT_EQ(font_kind, DEFAULT_MAP);
  EXPECT_EQ(text_settings.elected, 0);
  EXPECT_EQ(text_settings.cell_width, 8);
}

// The sample goes by the cell of the font in use, which the box reads only
// on ENTER: F7 from the default font to a large elected slot shows that
// slot's height and width, but its sample keeps the styles and the 'p' the
// default cell's place.
TEST_F(MapFontOptions, SampleAfterF7GoesByTheCellInUse) {
  // The cell is 40 wide and 36 high, past the 32-dot limit for styles in both directions.
  pc.set_font_cell(BoxPc::ELECTED_FONT, 40, 36);
  text_settings.map_style = int16_t(STYLE_BOLD | STYLE_UNDERLINE);
  text_settings.underline = 1;
  text_settings.map_path = 1800;
  run_box({KEY_F7, KEY_ESC});
  EXPECT_EQ(pc.shown_at_cell(60, 5) + pc.shown_at_cell(61, 5), "36");
  EXPECT_EQ(pc.shown_at_cell(71, 5) + pc.shown_at_cell(72, 5), "40");
  const auto a = pc.text_at(430, SAMPLE_BASELINE);
  // The 'p' stands at 434 plus the default width 8, so at 442; the elected width would put it at
  // 474.
  const auto p = pc.text_at(434 + 8, SAMPLE_BASELINE);
  ASSERT_TRUE(a && p);
  EXPECT_EQ(p->text, "p");
  EXPECT_EQ(a->attrs.font, buffers.elected_map_font.linear());
  // The styles survive because the cell in use is still the small default one, even though the
  // sample is already drawn with the elected font.
  EXPECT_EQ(a->attrs.face, STYLE_BOLD | STYLE_UNDERLINE);
  EXPECT_EQ(a->attrs.underline, 1);
  EXPECT_EQ(a->attrs.path, 1800);
}

// The sample and typed text of an elected font whose cell exceeds 32 dots
// are plain: no underline, gap, bold, italics, strikeout or path, only the
// proportional bit.
TEST(LargeElectedFont, SampleAndTypingArePlain) {
  struct Case {
    int8_t width, height;
    int16_t style;
    bool plain;
  };
  const int16_t styled = STYLE_BOLD | STYLE_ITALIC | STYLE_UNDERLINE | STYLE_STRIKEOUT;
  // A cell of 32 by 32 still takes styles, and 33 in either direction is enough to lose them. The
  // last case lacks the proportional bit, so its expected face is 0.
  const Case cases[] = {
      {32, 32, int16_t(styled | STYLE_PROPORTIONAL), false},
      {33, 10, int16_t(styled | STYLE_PROPORTIONAL), true},
      {10, 33, styled, true},
  };
  for (const Case& c : cases) {
    BoxPc pc;
    pc.set_font_cell(BoxPc::ELECTED_FONT, c.width, c.height);
    // The elected font is made current before the box opens, so here the box works with the large
    // cell itself. The cell size has to be set before select_current_font() takes it over.
    text_settings.elected = 1;
    font_kind = ELECTED_MAP;
    select_current_font();  // as Alt/F3 leaves the text mode
    text_settings.map_style = c.style;
    text_settings.underline = 2;
    text_settings.under_gap = 1;
    text_settings.map_path = 900;
    text_settings.map_write_mode = 1;
    pc.keys({KEY_ESC});
    map_font_options_box();

    const auto a = pc.text_at(430, SAMPLE_BASELINE);
    const auto p = pc.text_at(434 + c.width, SAMPLE_BASELINE);
    ASSERT_TRUE(a && p);
    EXPECT_EQ(a->text, "A");
    EXPECT_EQ(p->text, "p");
    EXPECT_EQ(a->attrs.font, buffers.elected_map_font.linear());
    // The write mode is not one of the styles: it stays 1 for plain cells too.
    EXPECT_EQ(a->attrs.mode, 1);

    pc.forget();
    text_x = 100;
    text_y = 60;
    type_char('A');
    const auto typed = pc.text_at(100, 60);
    ASSERT_TRUE(typed);
    for (const TextAttrs& attrs : {a->attrs, typed->attrs}) {
      if (c.plain) {
        // The casts to int make the message print numbers, as a stream shows an int8_t as a
        // character.
        EXPECT_EQ(attrs.face, c.style & STYLE_PROPORTIONAL) << int(c.width) << "x" << int(c.height);
        EXPECT_EQ(attrs.underline, 0);
        EXPECT_EQ(attrs.gap, 0);
        EXPECT_EQ(attrs.path, 0);
      } else {
        EXPECT_EQ(attrs.face, c.style);
        EXPECT_EQ(attrs.underline, 2);
        EXPECT_EQ(attrs.gap, 1);
        EXPECT_EQ(attrs.path, 900);
      }
    }
  }
}

}  // namespace
}  // namespace vellomatic::testing
