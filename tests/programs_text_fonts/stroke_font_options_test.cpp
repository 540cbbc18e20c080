// SPDX-License-Identifier: MIT
// The "Stroked Font Options" box and the Box Text entry, driven by keys on a
// bare PC whose stand-in kernel records what they draw.

#include <gtest/gtest.h>

#include "box_pc.h"
#include "programs/core/buffers.h"
#include "programs/core/keys.h"
#include "programs/text/fonts/stroke_font_options.h"
#include "programs/text/text_settings.h"

namespace vellomatic::testing {
namespace {

// The step keys, by their whole codes.
constexpr uint16_t KEY_H = 0x2348, KEY_h = 0x2368, KEY_ALT_H = 0x2300;
// A key code holds the scan code in its high byte and the ASCII character in its low byte: 0x1157
// is key 0x11 with 'W', 0x1177 the same key with 'w'. With Alt the low byte is 0.
constexpr uint16_t KEY_W = 0x1157, KEY_w = 0x1177, KEY_ALT_W = 0x1100;
constexpr uint16_t KEY_S = 0x1F53, KEY_s = 0x1F73, KEY_ALT_S = 0x1F00;
constexpr uint16_t KEY_D = 0x2044, KEY_d = 0x2064;

// Tests queue their keys on pc first and then call run_box(), which fails if the box returns with
// keys unread. The box's settings are globals, so values stay in place between two runs inside one
// test.
class StrokeFontOptions : public ::testing::Test {
 protected:
  void run_box() {
    stroke_font_options_box();
    ASSERT_EQ(pc.keys_left(), 0u);
  }
  // The box draws a number as three separate digits in columns 37 to 39, so they are joined here;
  // 16 reads as "016".
  std::string digits(int row) const {
    return pc.shown_at_cell(37, row) + pc.shown_at_cell(38, row) + pc.shown_at_cell(39, row);
  }
  std::optional<DrawnText> slant_sample() const { return pc.text_at(440, 142); }
  std::optional<DrawnText> size_sample() const { return pc.text_at(498, 142); }

  BoxPc pc;
};

TEST_F(StrokeFontOptions, OpensWithItsTextsLabelsDigitsAndSamples) {
  pc.keys({KEY_ESC});
  run_box();
  struct Cell {
    int column, row;
    const char* text;
  };
  // The step labels start at column 15 and leave a gap before "pts." and "degs.", which stand at
  // column 41; the digits go into that gap.
  const Cell cells[] = {
      {21, 3, "Stroked Font Options"},
      {18, 5, "F1->"}, {18, 6, "F2->"}, {18, 7, "F3->"},
      {15, 9, "H/Alt H   Height          pts."},
      {15, 10, "W/Alt W   Width           pts."},
      {15, 11, "S/Alt S   Slant           degs."},
      {15, 12, "D/Alt D   Direction       degs."},
      {15, 14, "Use OVERLAY when Slant or Angle"},
      {15, 15, "functions are other than 0 deg."},
      {15, 18, "ENTER to proceed or ESC to exit."},
      {23, 5, "<Standard>"}, {23, 6, "<Overlay>"}, {23, 7, "<Proportional>"},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(pc.shown_at_cell(c.column, c.row), c.text) << "cell " << c.column << "," << c.row;
  EXPECT_EQ(digits(9), "016");
  EXPECT_EQ(digits(10), "024");
  EXPECT_EQ(digits(11), "000");
  EXPECT_EQ(digits(12), "000");

  // The three frames share edges: the slant sample's frame spans 400 to 488, between the right
  // edge of the main box and the left edge of the size sample's frame.
  for (KernelRect r : {KernelRect{94, 12, 400, 154}, KernelRect{488, 12, 631, 154},
                       KernelRect{400, 122, 488, 154}}) {
    bool framed = false;
    for (const DrawnRect& d : pc.rects()) framed |= d.kind == DrawnRect::Framed && d.rect == r;
    EXPECT_TRUE(framed) << r.left << "," << r.top;
  }
  // The checks below dereference both optionals, which must not happen when a sample is absent.
  ASSERT_TRUE(slant_sample() && size_sample());
  EXPECT_EQ(slant_sample()->attrs.char_width, 12);
  EXPECT_EQ(slant_sample()->attrs.char_height, 8);
  EXPECT_EQ(slant_sample()->attrs.font, buffers.stroked_font.linear());
  EXPECT_EQ(size_sample()->attrs.char_width, 24);
  EXPECT_EQ(size_sample()->attrs.char_height, 16);
}

TEST_F(StrokeFontOptions, StepKeysWrapAtBothEndsOfTheirRanges) {
  // The pointer to member lets one loop set and check a different setting in each case.
  struct Case {
    int16_t TextSettings::*field;
    int16_t start;
    uint16_t key;
    int16_t expected;
    int row;
    const char* shown;
    bool size_sample;  // else the slant sample is redrawn
  };
  // Height runs from 1 to 180 and width from 1 to 200, while slant and direction run from 0 to 360
  // with both ends kept as separate values. Small and capital letters both step up, and Alt steps
  // down: height 1 with Alt H gives 180.
  const Case cases[] = {
      {&TextSettings::stroke_height, 1, KEY_ALT_H, 180, 9, "180", true},
      {&TextSettings::stroke_height, 180, KEY_H, 1, 9, "001", true},
      {&TextSettings::stroke_height, 40, KEY_h, 41, 9, "041", true},
      {&TextSettings::stroke_width, 200, KEY_W, 1, 10, "001", true},
      {&TextSettings::stroke_width, 1, KEY_ALT_W, 200, 10, "200", true},
      {&TextSettings::stroke_width, 7, KEY_w, 8, 10, "008", true},
      {&TextSettings::stroke_slant, 360, KEY_s, 0, 11, "000", false},
      {&TextSettings::stroke_slant, 0, KEY_ALT_S, 360, 11, "360", false},
      {&TextSettings::stroke_direction, 360, KEY_D, 0, 12, "000", false},
      {&TextSettings::stroke_direction, 0, KEY_ALT_D, 360, 12, "360", false},
      {&TextSettings::stroke_direction, 99, KEY_d, 100, 12, "100", false},
  };
  for (const Case& c : cases) {
    text_settings.*c.field = c.start;
    pc.keys({KEY_ESC});
    run_box();  // the box as it opens
    // Drops the first run's drawing, so that the texts checked below all come from the run with
    // the step key.
    pc.forget();
    pc.keys({c.key, KEY_ESC});
    run_box();
    EXPECT_EQ(text_settings.*c.field, c.expected) << c.shown;
    // The opening draws both samples; the key redraws one of them last.
    const auto& texts = pc.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(digits(c.row), c.shown);
    // The sample must be the very last text, so it is drawn after the new digits. Its x tells
    // which of the two it was.
    const DrawnText& last = texts.back();
    EXPECT_EQ(last.text, "A");
    EXPECT_EQ(last.x, c.size_sample ? 498 : 440) << c.shown;
    // Puts every field back to its default, so a case does not start from the values of the one
    // before.
    text_settings = TextSettings{};
  }
}

TEST_F(StrokeFontOptions, ReplaceShowsAnUprightSampleAndOverlayATurnedOne) {
  text_settings.stroke_slant = 30;
  text_settings.stroke_direction = 90;
  // S steps the slant from 30 to 31, the first F2 changes Overlay to Replace and the second
  // changes it back.
  pc.keys({KEY_S, KEY_F2, KEY_F2, KEY_ESC});
  run_box();
  std::vector<DrawnText> samples;
  // Picks out the slant sample by its place, as the record also holds labels, digits and the size
  // sample.
  for (const DrawnText& t : pc.texts())
    if (t.x == 440 && t.y == 142) samples.push_back(t);
  ASSERT_EQ(samples.size(), 4u);  // opening, S, Replace, Overlay again
  // Settings are in degrees and the drawing attributes in tenths of a degree: direction 90 becomes
  // path 900 and slant 30 becomes 300.
  EXPECT_EQ(samples[0].attrs.path, 900);
  EXPECT_EQ(samples[0].attrs.slant, 300);
  EXPECT_EQ(samples[1].attrs.slant, 310);
  // Replace draws with both angles at 0 but leaves the settings alone, which is why the last
  // sample is back at 900 and 310.
  EXPECT_EQ(samples[2].attrs.path, 0);
  EXPECT_EQ(samples[2].attrs.slant, 0);
  EXPECT_EQ(samples[3].attrs.path, 900);
  EXPECT_EQ(samples[3].attrs.slant, 310);
  EXPECT_EQ(pc.history_at_cell(23, 6), (std::vector<std::string>{"<Overlay>", "<Replace>", "<Overlay>"}));
  // The size sample is always upright.
  ASSERT_TRUE(size_sample());
  EXPECT_EQ(size_sample()->attrs.path, 0);
  EXPECT_EQ(size_sample()->attrs.slant, 0);
}

TEST_F(StrokeFontOptions, EscapeKeepsTheValuesAndTheFontKind) {
  // One press of each key from the defaults: the four numbers go up by one, and F1, F2 and F3 each
  // switch their setting over.
  pc.keys({KEY_H, KEY_W, KEY_S, KEY_D, KEY_F1, KEY_F2, KEY_F3, 0x2D78, KEY_CTRL_PRTSC, KEY_ESC});
  run_box();
  EXPECT_EQ(font_kind, DEFAULT_MAP);
  EXPECT_EQ(text_settings.stroke_height, 17);
  EXPECT_EQ(text_settings.stroke_width, 25);
  EXPECT_EQ(text_settings.stroke_slant, 1);
  EXPECT_EQ(text_settings.stroke_direction, 1);
  EXPECT_EQ(text_settings.box_text, 1);
  EXPECT_EQ(text_settings.stroke_overlay, 0);
  EXPECT_EQ(text_settings.stroke_style, 0);
  EXPECT_EQ(pc.shown_at_cell(23, 5), "<Box Text>");
  // The space at the end makes this as long as "<Proportional>", so it covers the old label fully.
  EXPECT_EQ(pc.shown_at_cell(23, 7), "<Fixed space> ");
  // Box Text is on by now, yet ESC must leave without drawing a line.
  EXPECT_TRUE(pc.whole_texts().empty());
}

TEST_F(StrokeFontOptions, EnterTypesWithTheStrokedFontAtItsSize) {
  // Alt H takes the height from 16 to 15 and w the width from 24 to 25. Box Text is off, so ENTER
  // ends the box without a line entry.
  pc.keys({KEY_ALT_H, KEY_w, KEY_ENTER});
  run_box();
  EXPECT_EQ(font_kind, STROKED);
  EXPECT_EQ(pc.attrs().font, buffers.stroked_font.linear());
  EXPECT_EQ(pc.attrs().char_width, 25);
  EXPECT_EQ(pc.attrs().char_height, 15);
}

// Box Text: ENTER in the box opens the line entry; ENTER there draws the
// line at the text cursor.
class BoxText : public StrokeFontOptions {
 protected:
  // Runs after pc has been constructed, so nothing done there can overwrite these values.
  void SetUp() override {
    text_settings.box_text = 1;
    text_x = 100;
    text_y = 60;
  }
  // The texts that gk_draw_text drew.
  std::vector<std::string> drawn_lines() const {
    std::vector<std::string> out;
    for (const DrawnText& t : pc.whole_texts()) out.push_back(t.text);
    return out;
  }
  // Character number count is echoed at x = (count + 3) * 8, so the first stands at 24 and the
  // 70th, count 69, at 576. A place never drawn gives no text, unlike one that was blanked with a
  // space.
  std::string echo_at(int count) const {
    const auto t = pc.text_at((count + 3) * 8, 156);
    return t ? t->text : std::string{};
  }
};

TEST_F(BoxText, TheLineIsDrawnAtTheCursorWhichStays) {
  text_settings.stroke_direction = 10;
  text_settings.stroke_slant = 20;
  text_settings.stroke_style = 0;
  // The first ENTER leaves the options and opens the line entry; the second ends the entry and
  // draws the line.
  pc.keys({KEY_ENTER}).type("Ab c").keys({KEY_ENTER});
  run_box();
  ASSERT_EQ(pc.whole_texts().size(), 1u);
  const DrawnText line = pc.whole_texts()[0];
  EXPECT_EQ(line.text, "Ab c");
  EXPECT_EQ(line.x, 100);
  EXPECT_EQ(line.y, 60);
  // The line is drawn with the proportional face even though stroke_style is 0 here.
  EXPECT_EQ(line.attrs.face, FACE_PROPORTIONAL);
  // Overlay is the default, so the angles apply, in tenths of a degree: 10 gives 100 and 20 gives
  // 200.
  EXPECT_EQ(line.attrs.path, 100);
  EXPECT_EQ(line.attrs.slant, 200);
  EXPECT_EQ(line.attrs.char_width, 24);
  EXPECT_EQ(line.attrs.char_height, 16);
  EXPECT_EQ(line.attrs.font, buffers.stroked_font.linear());
  EXPECT_EQ(text_x, 100);
  EXPECT_EQ(text_y, 60);
  EXPECT_EQ(font_kind, STROKED);
  EXPECT_EQ(echo_at(0), "A");
  EXPECT_EQ(echo_at(3), "c");
  const KernelRect entry_box{21, 148, 622, 160};
  bool framed = false;
  for (const DrawnRect& d : pc.rects()) framed |= d.kind == DrawnRect::Framed && d.rect == entry_box;
  EXPECT_TRUE(framed);
}

TEST_F(BoxText, ReplaceClearsThePlaceUprightFirst) {
  text_settings.stroke_overlay = 0;
  text_settings.stroke_direction = 45;
  pc.keys({KEY_ENTER}).type("xyz").keys({KEY_ENTER});
  run_box();
  const auto lines = pc.whole_texts();
  ASSERT_EQ(lines.size(), 2u);
  // The first text is as many spaces as the line has characters, drawn at the same place and size
  // of step, so it has to come before the line or it would wipe it out.
  EXPECT_EQ(lines[0].text, "   ");
  EXPECT_EQ(lines[1].text, "xyz");
  for (const DrawnText& t : lines) {
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(t.y, 60);
    // The direction of 45 is ignored under Replace, for the blanks and for the line alike.
    EXPECT_EQ(t.attrs.path, 0);
    EXPECT_EQ(t.attrs.slant, 0);
  }
}

TEST_F(BoxText, EntryEdgeCases) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // after ENTER in the box, before the last key
    uint16_t last;
    std::vector<std::string> lines;
  };
  const std::string seventy(70, 'q');
  // The parentheses matter: they make 71 copies of the key, while braces would make a list of two
  // values.
  std::vector<uint16_t> seventy_one(71, key_for_char('q'));
  // ENTER on an empty line still draws one text without characters, whereas ESC draws none at all.
  // Overlay is in force, so no blanking text comes before the line.
  const Case cases[] = {
      {"empty line", {}, KEY_ENTER, {""}},
      {"71st character ignored", seventy_one, KEY_ENTER, {seventy}},
      {"Backspace at 0 stays at 0", {KEY_BACKSPACE, KEY_BACKSPACE, key_for_char('a')}, KEY_ENTER,
       {"a"}},
      {"Backspace takes back the last", {key_for_char('a'), key_for_char('b'), KEY_BACKSPACE,
                                         key_for_char('c')}, KEY_ENTER, {"ac"}},
      {"ESC draws nothing", {key_for_char('a')}, KEY_ESC, {}},
  };
  for (const Case& c : cases) {
    pc.forget();
    pc.keys({KEY_ENTER});
    for (uint16_t k : c.keys) pc.keys({k});
    pc.keys({c.last});
    run_box();
    EXPECT_EQ(drawn_lines(), c.lines) << c.what;
    // Neither ENTER nor ESC moves the text cursor, so each case starts from the same place.
    EXPECT_EQ(text_x, 100) << c.what;
    // The stroked size is set again after the entry.
    EXPECT_EQ(pc.attrs().char_width, 24) << c.what;
  }
  // Backspace at count 0 blanks the first place.
  pc.forget();
  pc.keys({KEY_ENTER, KEY_BACKSPACE, KEY_ESC});
  run_box();
  EXPECT_EQ(echo_at(0), " ");
  // The 71st character is not echoed.
  pc.forget();
  pc.keys({KEY_ENTER});
  for (uint16_t k : seventy_one) pc.keys({k});
  pc.keys({KEY_ESC});
  run_box();
  // Count 69 is the 70th and last place of the line; count 70 would be the first one past it.
  EXPECT_EQ(echo_at(69), "q");
  EXPECT_EQ(echo_at(70), "");
}

}  // namespace
}  // namespace vellomatic::testing
