// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/print/print_menu.h"
#include "programs/print/print_settings.h"
#include "programs/print/selection_rect.h"
#include "programs/text/text_settings.h"
#include "tests/programs_print/print_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::PrintPc;

// Esc in either option box goes back to the text mode, not to the menu:
// the next key types, nothing was printed, and the window is whole.
TEST(print_menu, EscInAnOptionBoxReturnsToTheTextMode) {
  // F2 and F6 are left out because Enter on those two layouts prints at once, with no option box
  // in which to press Esc. Each key string gets a freshly started program, so no setting carries
  // over from one box to the next.
  for (const char* keys : {"F1 Enter Esc", "F3 Enter Esc", "F4 Enter Esc", "F5 Enter Esc"}) {
    SCOPED_TRACE(keys);
    PrintPc v;
    // These live outside the steps because the first step fills them and later steps compare
    // against them.
    std::vector<uint8_t> before;
    int16_t x_before = 0;
    v.start().type("page").then([&] {
      before = v.window_lines(0, WINDOW_ROWS);
      x_before = text_x;
    });
    v.key("F6").key(keys).then([&] {
      EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before);
      EXPECT_EQ(v.screen_save_lines(), before) << "the UNDO copy is the window";
    });
    v.type("x").then([&] {
      // Comparing the column before and after shows where the key went: a menu that was still open
      // would leave text_x unmoved.
      EXPECT_GT(text_x, x_before) << "the text mode took the key";
      EXPECT_TRUE(v.printed().empty());
    });
    v.finish().run_to_exit();
  }
}

TEST(print_menu, FormFeedAndLineFeedSwitchKeepTheMenuOpen) {
  PrintPc v;
  // The checks take the column first, then the row. The choice marker stands in column 27, with
  // F1's full page in row 4 and F6's landscape in row 9.
  v.start().key("F6").then([&] {
    EXPECT_TRUE(v.shows(29, 2, "Printout Size Options"));
    EXPECT_TRUE(v.shows(43, 12, "<On> "));
    EXPECT_TRUE(v.shows(27, 4, ">")) << "the full page is chosen";
  });
  // F7 acts without Enter: the single form feed byte has already reached the printer while the
  // menu is still up.
  v.key("F7").then([&] {
    EXPECT_EQ(v.printed(), Bytes{0x0C});
    EXPECT_TRUE(v.shows(29, 2, "Printout Size Options"));
  });
  // The stored flag is the reverse of the label: "<Off>" on the screen goes with linefeed_off
  // being true.
  v.key("F8").then([&] {
    EXPECT_TRUE(v.shows(43, 12, "<Off>"));
    EXPECT_TRUE(print_settings.linefeed_off);
  });
  v.key("F8 F6").then([&] {
    // The blank after "<On>" is part of the check. It covers the fifth character of "<Off>", which
    // would otherwise stay behind when the switch goes back.
    EXPECT_TRUE(v.shows(43, 12, "<On> "));
    EXPECT_TRUE(v.shows(27, 9, ">"));
    // The old marker must be erased as well as the new one drawn. Choosing a layout only sets it,
    // since printing waits for Enter.
    EXPECT_FALSE(v.shows(27, 4, ">"));
    EXPECT_EQ(print_settings.layout, LANDSCAPE);
  });
  v.key("Esc").finish().run_to_exit();
}

// The two step functions take and return plain values, so they are checked before a PC is started.
// The keys then go through the same wrap on the screen.
TEST(print_menu, CopiesWrapBetween999And1) {
  EXPECT_EQ(copies_up(999), 1);
  EXPECT_EQ(copies_up(1), 2);
  EXPECT_EQ(copies_down(1), 999);
  EXPECT_EQ(copies_down(999), 998);
  PrintPc v;
  // The full page is the layout chosen at the start, so Enter alone opens its options. Copies
  // begin at 1, and one Down wraps to 999.
  v.start().key("F6 Enter Down").then([&] {
    EXPECT_EQ(print_settings.copies, 999);
    EXPECT_TRUE(v.shows(44, 10, "999"));
  });
  // Up wraps 999 to 1 and then gives 2, shown with leading zeros to three digits.
  v.key("Up Up").then([&] { EXPECT_TRUE(v.shows(44, 10, "002")); });
  // The number of copies is shared by the layouts: the 2 set for the full page appears in the free
  // form's box, there in row 9 instead of 10.
  v.key("Esc F6 F3 Enter").then([&] { EXPECT_TRUE(v.shows(44, 9, "002")); });
  v.key("Esc").finish().run_to_exit();
}

TEST(print_menu, QualityStepsSetDoubleVAndControlsToggleIt) {
  PrintPc v;
  // The two trailing blanks make this label as wide as "NLaserQ 1920", so a longer label is fully
  // overwritten.
  v.start().key("F6 Enter").then([&] { EXPECT_TRUE(v.shows(45, 8, "Normal 960  ")); });
  v.key("F1 F1").then([&] {
    EXPECT_TRUE(v.shows(45, 8, "NLaserQ 1920"));
    EXPECT_EQ(print_settings.full_page_quality, NLASERQ_1920);
    EXPECT_TRUE(print_settings.double_v);
  });
  // F1 goes round three qualities, so the third press is back at the normal one and clears
  // double_v with it.
  v.key("F1").then([&] {
    EXPECT_EQ(print_settings.full_page_quality, NORMAL_960);
    EXPECT_FALSE(print_settings.double_v);
  });
  v.key("Esc F6 F3 Enter").then([&] {
    EXPECT_TRUE(v.shows(32, 6, "<MARGIN>  actual "));
    EXPECT_TRUE(v.shows(32, 7, "<NORMAL>  double v "));
  });
  // The link between the two settings runs one way. Stepping the quality sets double_v, but F2
  // here turns double_v on and leaves full_page_quality at normal.
  v.key("F1 F2").then([&] {
    EXPECT_TRUE(v.shows(32, 6, " margin  <ACTUAL>"));
    EXPECT_TRUE(v.shows(32, 7, " normal  <DOUBLE V>"));
    EXPECT_TRUE(print_settings.double_v);
    EXPECT_TRUE(print_settings.actual_position);
    EXPECT_EQ(print_settings.full_page_quality, NORMAL_960);
  });
  v.key("Esc").finish().run_to_exit();
}

TEST(print_menu, PrinterSelectionMarksTheChoiceAndIgnoresEsc) {
  PrintPc v;
  v.start().key("Shift+F10").then([&] {
    EXPECT_TRUE(v.shows(32, 4, "Printer Selection"));
    EXPECT_TRUE(v.shows(25, 8, ">")) << "1920 Epson at start";
  });
  // The choice is stored as soon as F1 is pressed. The markers are read after Esc, so they also
  // show that the box is still open.
  v.key("F1 Esc").then([&] {
    EXPECT_EQ(print_settings.printer_type, IBM);
    EXPECT_TRUE(v.shows(25, 6, ">"));
    EXPECT_FALSE(v.shows(25, 8, ">"));
  });
  // F10 in the print menu opens the same box as Shift+F10 in the text mode, with the IBM choice
  // still marked.
  v.key("Enter F6 F10").then([&] { EXPECT_TRUE(v.shows(25, 6, ">")); });
  v.key("F4 Enter").then([&] {
    EXPECT_EQ(print_settings.printer_type, GEMINI_10X);
    EXPECT_FALSE(v.shows(32, 4, "Printer Selection"));
  });
  v.finish().run_to_exit();
}

TEST(print_menu, F9OpensThePreview) {
  PrintPc v;
  v.start().key("F6 F9").then([&] { EXPECT_TRUE(v.shows(0, 21, "exit Preview.")); });
  v.key("Enter").finish().run_to_exit();
}

TEST(print_menu, EscInALabelPlacementStoresTheMovedRectangleAndPrintsNothing) {
  PrintPc v;
  // The first Enter opens the options and the second goes on to the placement. From (8, 48)-(472,
  // 152), two Rights add 16 to both sides and one Down adds 8 to top and bottom.
  v.start().key("F6 F4 Enter Enter Right Right Down Esc").then([&] {
    EXPECT_EQ(selection_rects.label_large_rect, make_selection_rect(24, 56, 488, 160));
    EXPECT_TRUE(v.printed().empty());
  });
  v.key("F6 F5 Enter Enter Up Enter").then([&] {
    EXPECT_EQ(selection_rects.label_small_rect, make_selection_rect(8, 40, 424, 112));
    EXPECT_FALSE(v.printed().empty()) << "Enter prints the label";
  });
  v.finish().run_to_exit();
}

// F8 takes a free form 8 dots high down to nothing: the region prints no
// pass, and only the feed that follows every free-form copy is sent.
TEST(print_menu, FreeFormOfNoHeightPrintsNoPass) {
  PrintPc v;
  v.start().then([&] { selection_rects.free_form_rect = make_selection_rect(160, 40, 480, 48); });
  v.key("F6 F3 Enter Enter F8 Enter").then([&] {
    EXPECT_EQ(selection_rects.free_form_rect, make_selection_rect(160, 40, 480, 40));
    // The parentheses around Bytes keep the commas in its braces from being read as further macro
    // arguments.
    EXPECT_EQ(v.printed(), (Bytes{0x1B, '3', 12, 0x0A, 0x0D}));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
