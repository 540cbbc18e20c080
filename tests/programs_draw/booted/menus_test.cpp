// SPDX-License-Identifier: MIT
// The graphics menus and the attribute box, by function keys and by mouse.

#include <gtest/gtest.h>

#include "programs/draw/graphics_menus.h"
#include "programs/draw/graphics_state.h"
#include "tests/programs_draw/booted/draw_pc.h"

namespace vellomatic {
namespace {

using testing::DrawPc;

// Dots inside the mark box of line k of an open menu.
int mark_dots(DrawPc& v, int k) { return v.count_dots(17, 61 + 8 * k, 33, 64 + 8 * k); }

TEST(graphics_menus, EachAnswerBecomesItsCommand) {
  struct Case {
    const char* keys;
    const char* tool;
  };
  const Case cases[] = {
      {"F2 Enter Enter", "    Pencil Draw     "},
      {"F2 Enter F3 Enter", "   K-Line Drawto    "},
      {"F2 Enter F4 Enter", "     Spray  Can     "},
      {"F2 Enter F5 Enter", "       Eraser       "},
      {"F2 Enter F6 Enter", "  Smart Solid Seed  "},
      {"F2 Enter F7 Enter", "     Rays  Draw     "},
      {"F2 F2 Enter Enter Enter", "     Rectangle      "},
      {"F2 F2 Enter F2 Enter F2 Enter", " Fl. Otl. Rd. Rect. "},
      {"F2 F2 Enter F3 Enter F3 Enter", "    Filled Oval     "},
      {"F2 F2 Enter F4 Enter Enter", "    Polygon Draw    "},
      {"F2 F4 Enter F2 Enter", " Copy to Stamp Buff "},
      {"F2 F4 Enter F5 Enter", " Copy Putty to Buff "},
      {"F2 Esc", "        Oval        "},
      {"F2 F2 Enter F1 Enter Esc", "        Oval        "},
      {"F2 F3 Enter Enter", "        Oval        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DrawPc v;
    v.start().key("6").key(c.keys).then([&] { EXPECT_TRUE(v.shows_tool(c.tool)); });
    v.key("x").finish().run_to_exit();
  }
}

TEST(graphics_menus, TheSplineVariantsSetTheStep) {
  const std::pair<const char*, int16_t> cases[] = {{"F1", 15}, {"F2", 45}, {"F3", 90}};
  for (auto [variant, step] : cases) {
    DrawPc v;
    v.start().key("F2 F2 Enter F5 Enter").key(variant).key("Enter").then([&, step = step] {
      EXPECT_EQ(graphics_state.spline_step, step);
      EXPECT_TRUE(v.shows_tool("    Spline  Draw    "));
    });
    v.key("x").finish().run_to_exit();
  }
}

// The answer of the tool box menu that is no line of it brings the category
// menu back.
TEST(graphics_menus, TheCategoryMenuComesBackAfterAToolBoxAnswerWithoutATool) {
  DrawPc v;
  v.start().then([&] { menu_choices.tool_choice = KEY_F8; });
  v.key("F2 Enter Enter").then([&] {
    EXPECT_TRUE(v.shows_at(45, 50, "  Graphics Catagories"));
  });
  v.key("Esc").finish().run_to_exit();
}

TEST(graphics_menus, ChoicesAreRememberedAndMarked) {
  DrawPc v;
  v.start().key("F2").then([&] {
    EXPECT_GT(mark_dots(v, 0), 0) << "F1 the first time";
    EXPECT_EQ(mark_dots(v, 1), 0);
  });
  // Fast Insert runs at once (a key outside the tools ends it) and the menu
  // comes back on Fast Copy.
  v.key("F4 Enter F3 Enter x").key("F2 F4 Enter").then([&] {
    EXPECT_EQ(menu_choices.copy_drag_choice, KEY_F2);
    EXPECT_GT(mark_dots(v, 1), 0);
    EXPECT_EQ(mark_dots(v, 2), 0);
  });
  // One variant choice for every shape.
  v.key("Esc F2 F2 Enter F3 Enter F3 Enter").key("F2 F2 Enter F1 Enter").then([&] {
    EXPECT_TRUE(v.shows_at(45, 50, "  Rectangle     ID"));
    EXPECT_GT(mark_dots(v, 2), 0);
    EXPECT_EQ(mark_dots(v, 0), 0);
  });
  v.key("Esc").finish().run_to_exit();
}

TEST(graphics_menus, OnlyThisMenusBoxesAnswerALeftClick) {
  DrawPc v;
  v.start().key("F2");
  v.click(25, 62 + 8 * 6);          // the line box of a line the menu does not have
  v.click(50, 134);                 // the attribute box's Continue
  v.click(400, 150);                // outside
  v.right_click(25, 62 + 8 * 2);    // the right button
  v.then([&] {
    EXPECT_GT(mark_dots(v, 0), 0);
    EXPECT_TRUE(v.shows_at(45, 50, "  Graphics Catagories"));
  });
  v.click(25, 62 + 8 * 2).then([&] {
    EXPECT_GT(mark_dots(v, 2), 0);
    EXPECT_EQ(mark_dots(v, 0), 0);
  });
  v.click(50, 110).then([&] {
    EXPECT_TRUE(v.shows_at(45, 50, "  Graphic  Attributes")) << "Continue took Graphic Attrib.";
  });
  v.click(50, 134).then([&] { EXPECT_TRUE(v.shows_tool("    Pencil Draw     ")); });
  v.finish().run_to_exit();
}

// A click on any drawn dot of a button selects it, also on the line it
// shares with the rectangle of the button row above or below.
TEST(graphics_menus, EveryEdgeOfEveryButtonAnswers) {
  struct Button {
    const char* opens;     // keys that open the box, after "6" chose the oval
    const char* title;     // the box's title
    int left, top;         // the button's rectangle, 28 x 9 dots
    const char* then_box;  // the title shown after the click, or
    const char* then_tool; // the tool that runs after it
  };
  constexpr const char* OVAL = "        Oval        ";
  const Button buttons[] = {
      {"F2", "  Graphics Catagories", 45, 106, "  Drawing  Tools   ID", nullptr},
      {"F2", "  Graphics Catagories", 181, 106, nullptr, OVAL},
      {"F2 Enter", "  Drawing  Tools   ID", 45, 122, nullptr, "    Pencil Draw     "},
      {"F2 Enter", "  Drawing  Tools   ID", 181, 122, nullptr, OVAL},
      {"F2 F2 Enter", "  Shapes  to Make", 45, 106, "  Rectangle     ID", nullptr},
      {"F2 F2 Enter", "  Shapes  to Make", 181, 106, nullptr, OVAL},
      {"F2 F2 Enter Enter", "  Rectangle     ID", 45, 90, nullptr, "     Rectangle      "},
      {"F2 F2 Enter Enter", "  Rectangle     ID", 181, 90, nullptr, OVAL},
      {"F2 F4 Enter", "  Copy/Drag.....   ID", 45, 114, nullptr, " Drag to Stamp Buff "},
      {"F2 F4 Enter", "  Copy/Drag.....   ID", 181, 114, nullptr, OVAL},
      {"F3", "  Screen  Options", 45, 98, nullptr, OVAL},
      {"F3", "  Screen  Options", 181, 98, nullptr, OVAL},
      {"F6", "  Graphic  Attributes", 45, 130, nullptr, OVAL},
  };
  for (const Button& b : buttons) {
    const int right = b.left + 27, bottom = b.top + 8, mid_x = b.left + 13, mid_y = b.top + 4;
    const std::pair<int, int> edges[] = {{mid_x, b.top}, {mid_x, bottom}, {b.left, mid_y}, {right, mid_y}};
    for (const auto& edge : edges) {
      const int x = edge.first, y = edge.second;
      SCOPED_TRACE(std::string(b.title) + " at " + std::to_string(x) + "," + std::to_string(y));
      DrawPc v;
      v.start().key("6").key(b.opens).then([&] {
        ASSERT_TRUE(v.shows_at(45, 50, b.title));
        EXPECT_EQ(v.dot_at(x, y), 1) << "a drawn dot of the button";
      });
      v.click(x, y).then([&] {
        if (b.then_box) {
          EXPECT_TRUE(v.shows_at(45, 50, b.then_box));
        } else {
          EXPECT_FALSE(v.shows_at(45, 50, b.title));
          EXPECT_TRUE(v.shows_tool(b.then_tool));
        }
      });
      v.key(b.then_box ? "Esc x" : "x").finish().run_to_exit();
    }
  }
}

TEST(graphics_menus, PrintingTheScreenInAMenuChoosesNothing) {
  DrawPc v;
  v.start().key("F2 F3 Ctrl+PrtSc").then([&] {
    EXPECT_GT(mark_dots(v, 2), 0);
    EXPECT_EQ(mark_dots(v, 0), 0);
  });
  v.key("Enter").then([&] { EXPECT_TRUE(v.shows_at(45, 50, "  Graphic  Attributes")); });
  v.key("Ctrl+PrtSc").then([&] { EXPECT_EQ(graphics_state.pen_width, 1); });
  v.key("Enter").finish().run_to_exit();
}

// The sample panel shows the pen's line, the spray pattern and the seed
// pattern as the fills draw them.
TEST(attribute_box, SamplesMatchTheirPatterns) {
  DrawPc v;
  v.start().then([] {
    graphics_state.spray_pattern = 9;  // one row of 11 dots
    graphics_state.seed_pattern = 4;   // even columns
  });
  v.key("F6").then([&] {
    EXPECT_EQ(v.count_dots(214, 119, 224, 119), 11) << "spray row 5";
    EXPECT_EQ(v.count_dots(214, 114, 224, 118), 0);
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j) EXPECT_EQ(v.dot_at(216 + j, 128 + i), j % 2 == 0) << i << "," << j;
  });
  v.key("F8").then([&] {
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j) EXPECT_EQ(v.dot_at(216 + j, 128 + i), i % 2 == 0) << i << "," << j;
  });
  v.key("Enter").finish().run_to_exit();
}

// Each step redraws the sample over all that the one before could reach:
// the widest pen with arrowheads reaches 14 dots left of the line's corner
// and 24 rows below the line, so nothing of it stays when the pen narrows.
TEST(attribute_box, ASmallerSampleLeavesNoDotsOfTheLargerOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain ends", "F1 F1 F1 F1 F1 F1"},
      {"arrowheads at both ends", "F2 F2 F1 F1 F1 F1 F1 F1 F2"},
  };
  for (auto [name, steps] : cases) {
    SCOPED_TRACE(name);
    DrawPc v;
    std::vector<uint8_t> before;
    v.start().key("F6").then([&] { before = v.drawing(); });
    v.key(steps).then([&] {
      EXPECT_EQ(graphics_state.pen_width, 1);
      EXPECT_EQ(graphics_state.line_end_style, 0);
      const auto after = v.drawing();
      int stray = 0;
      for (int y = 0; y < WINDOW_ROWS; ++y)
        for (int x = 0; x < 640; ++x) stray += v.dot(after, x, y) != v.dot(before, x, y);
      EXPECT_EQ(stray, 0);
    });
    v.key("Enter").finish().run_to_exit();
  }
}

TEST(attribute_box, StepsWrapAndOnlyEnterOrContinueCloses) {
  DrawPc v;
  v.start().key("F6");
  for (int16_t size : {3, 5, 7, 9, 11, 1})
    v.key("F1").then([size] {
      EXPECT_EQ(graphics_state.pen_width, size);
      EXPECT_EQ(graphics_state.pen_height, size);
    });
  v.key("F5 F5").then([] { EXPECT_EQ(graphics_state.fill_pattern, 31) << "1, 0, then 31"; });
  v.key("F4").then([] { EXPECT_EQ(graphics_state.fill_pattern, 0); });
  v.key("F6 F6").then([&] {
    EXPECT_EQ(graphics_state.write_mode, N_INVERT);
    EXPECT_TRUE(v.shows_at(173, 106, "N Invert "));
  });
  v.key("F2 F2 F2 F3").then([] {
    EXPECT_EQ(graphics_state.line_end_style, 0) << "0, 1, 2, 0";
    EXPECT_EQ(graphics_state.line_dash_style, 1);
  });
  v.key("F7 F8").then([] {
    EXPECT_EQ(graphics_state.spray_pattern, 1);
    EXPECT_EQ(graphics_state.seed_pattern, 1);
  });
  v.key("Esc").then([&] { EXPECT_TRUE(v.shows_at(45, 50, "  Graphic  Attributes")); });
  v.click(25, 62 + 8 * 7).then([] { EXPECT_EQ(graphics_state.seed_pattern, 2) << "F8's line box"; });
  v.key("Enter").then([&] {
    EXPECT_TRUE(v.shows_tool("    Pencil Draw     "));
    EXPECT_EQ(v.count_dots(0, 0, 639, 187), 0) << "the screen came back";
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
