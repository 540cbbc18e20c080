// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/core/page.h"
#include "programs/draw/graphics_state.h"
#include "tests/programs_draw/booted/draw_pc.h"

namespace vellomatic {
namespace {

using testing::DrawPc;

// The start is at (100, 100), which the two position fields of the status line show. Each later
// step depends on where the one before left the cursor.
TEST(graphics_mode, FirstCommandIsThePencilAtTheStartThenWhereTheLastToolEnded) {
  DrawPc v;
  v.start().then([&] {
    EXPECT_TRUE(v.shows_tool("    Pencil Draw     "));
    EXPECT_TRUE(v.shows_at(520, 198, "100"));
    EXPECT_TRUE(v.shows_at(608, 198, "100"));
  });
  v.key("Ins").then([&] {
    EXPECT_EQ(v.dot_at(100, 100), 1) << "Ins draws one dot at the cursor";
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 1);
  });
  // The first F1 leaves for the text mode, which ends the line tool and stores its position; the
  // second comes back to the graphics mode.
  v.key("2").move(300, 50).key("F1").key("F1").then([&] {
    EXPECT_EQ(graphics_state.last_x, 300);
    EXPECT_EQ(graphics_state.last_y, 50);
    EXPECT_TRUE(v.shows_tool("    Pencil Draw     ")) << "the pencil again after F1 twice";
  });
  v.key("Ins").then([&] { EXPECT_EQ(v.dot_at(300, 50), 1) << "the pencil starts where the line ended"; });
  v.finish().run_to_exit();
}

TEST(graphics_mode, PositionsShowThreeDigits) {
  DrawPc v;
  // The numbers are padded with zeros, so 5 appears as 005. A field of fixed width leaves no digit
  // of a longer number behind.
  v.start().move(5, 7).then([&] {
    EXPECT_TRUE(v.shows_at(520, 198, "005"));
    EXPECT_TRUE(v.shows_at(608, 198, "007"));
  });
  v.finish().run_to_exit();
}

// A field of the status line lights up (in reverse) under the cursor and
// goes dark when the cursor leaves the line.
TEST(graphics_mode, StatusFieldsLightUnderTheCursor) {
  DrawPc v;
  const auto field_dots = [&] {
    // The cursor may stand on the field itself, and its dots would be counted with the text.
    gk_hide_cursor();
    const auto s = v.pc.screen();
    gk_show_cursor();
    int n = 0;
    // The field is 96 columns by 8 lines, 768 dots. Plain text lights fewer than half of them and
    // reversed text more, hence the limit of 384 below.
    for (int y = 191; y <= 198; ++y)
      for (int x = 72; x < 168; ++x) n += s.at(x, y);
    return n;
  };
  // Declared outside the calls because the last check compares with the count that the first one
  // took.
  int dark = 0;
  v.start().then([&] { dark = field_dots(); });
  v.move(100, 195).then([&] { EXPECT_GT(field_dots(), 96 * 8 / 2) << "F2-Graphics in reverse"; });
  v.move(100, 100).then([&] { EXPECT_EQ(field_dots(), dark); });
  v.finish().run_to_exit();
}

TEST(graphics_mode, ToolKeysShowTheirNames) {
  struct Case {
    const char* key;
    const char* name;
  };
  // Names are padded to the full 20 characters. shows_at() wants the cells of the spaces empty
  // too, so remains of a longer name fail. The pencil comes last because it is also the tool at
  // the start, where its check would pass without its key working.
  const Case cases[] = {
      {"2", " Rubber Band Drawto "}, {"3", "   K-Line Drawto    "}, {"4", "     Rectangle      "},
      {"$", "  Fill Outl. Rect.  "}, {"Alt+4", "  Filled Rectangle  "},
      {"5", "   Rounded Rect.    "}, {"%", " Fl. Otl. Rd. Rect. "}, {"Alt+5", " Filled Rnd. Rect.  "},
      {"6", "        Oval        "}, {"^", "  Fill Outl. Oval   "}, {"Alt+6", "    Filled Oval     "},
      {"7", "    Polygon Draw    "}, {"&", " Fill Outl. Polygon "}, {"Alt+7", "   Filled Polygon   "},
      {"!", "  Smart Solid Seed  "}, {"Alt+1", "     Spray  Can     "}, {"Alt+2", "     Rays  Draw     "},
      {"e", "       Eraser       "}, {"Alt+3", "    Spline  Draw    "}, {"1", "    Pencil Draw     "},
  };
  DrawPc v;
  v.start();
  for (const Case& c : cases)
    v.key(c.key).then([&v, c] { EXPECT_TRUE(v.shows_tool(c.name)) << c.key; });
  v.finish().run_to_exit();
}

// Keys that are not commands, the help box and the buffer tools all come
// back to the drawing tool used before them.
TEST(graphics_mode, ThePreviousDrawingToolResumes) {
  DrawPc v;
  // The rectangle is chosen once, before the loop, so every round also depends on the rounds
  // before it having come back properly.
  v.start().key("4");
  for (const char* key : {"I", "F10 Enter", "8 x", "9 x", "D x", "C x", "x"}) {
    v.key(key).then([&v, key] {
      EXPECT_TRUE(v.shows_tool("     Rectangle      ")) << key;
      EXPECT_EQ(graphics_state.rect_style, OUTLINE);
    });
  }
  // Keys such as 8 and D start tools that work on the drawing, so the area must still be empty
  // after all of them.
  v.then([&] { EXPECT_EQ(v.count_dots(0, 0, 639, 187), 0) << "nothing drawn on the way"; });
  v.finish().run_to_exit();
}

TEST(graphics_mode, StyleKeysSetTheStyleOfTheirShape) {
  struct Case {
    const char* key;
    int16_t GraphicsState::*field;
    int16_t style;
  };
  // All cases run in one session. Where two keys share a field, the second must replace the style
  // set by the first, as Alt+4 turns FILL_AND_OUTLINE into FILL.
  const Case cases[] = {
      {"$", &GraphicsState::rect_style, FILL_AND_OUTLINE},
      {"Alt+4", &GraphicsState::rect_style, FILL},
      {"%", &GraphicsState::round_rect_style, FILL_AND_OUTLINE},
      {"Alt+5", &GraphicsState::round_rect_style, FILL},
      {"^", &GraphicsState::oval_style, FILL_AND_OUTLINE},
      {"Alt+6", &GraphicsState::oval_style, FILL},
      {"&", &GraphicsState::polygon_style, FILL_AND_OUTLINE},
      {"Alt+7", &GraphicsState::polygon_style, FILL},
      {"8", &GraphicsState::stamp_cut, 1},
      {"D", &GraphicsState::putty_cut, 1},
  };
  DrawPc v;
  v.start();
  for (const Case& c : cases)
    v.key(c.key).then([c] { EXPECT_EQ(graphics_state.*c.field, c.style) << c.key; });
  v.finish().run_to_exit();
}

TEST(graphics_mode, UndoCopyComesBackWithAltF10) {
  DrawPc v;
  std::vector<uint8_t> kept;
  // Alt+F9 comes after the first rectangle, so the kept copy has that rectangle in it. Restoring
  // must bring it back and remove only the second one.
  v.start().key("4").drag({{20, 20}, {60, 50}}).key("Alt+F9").then([&] { kept = v.drawing(); });
  v.drag({{100, 100}, {200, 150}}).key("Alt+F10").then([&] { EXPECT_EQ(v.drawing(), kept); });
  v.finish().run_to_exit();
}

// The drawing stays on the page when the text mode comes back, and the
// attributes survive a round trip through the text mode.
TEST(graphics_mode, DrawingAndAttributesSurviveTheTextMode) {
  DrawPc v;
  v.start().key("Alt+4").drag({{10, 10}, {30, 20}}).then([&] {
    // The width is changed after the rectangle is drawn, so it can't affect the dots checked
    // below.
    graphics_state.pen_width = 5;
  });
  // Once to the text mode and once back. The dot at (20, 15) is inside the filled rectangle, not
  // on its edge.
  v.key("F1").key("F1").then([&] {
    EXPECT_EQ(v.dot_at(20, 15), 1);
    EXPECT_EQ(graphics_state.pen_width, 5);
    EXPECT_EQ(graphics_state.rect_style, FILL);
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
