// SPDX-License-Identifier: MIT
// The bytes each job sends, for the printer types and settings that change
// them.

#include <gtest/gtest.h>

#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"
#include "programs/print/selection_rect.h"
#include "tests/programs_print/print_pc.h"

namespace vellomatic {
namespace {

using testing::append;
using testing::Bytes;
using testing::end_of_page_bytes;
using testing::pass_bytes;
using testing::PrintPc;
using testing::repeated;

const Bytes ONE_ZERO_COLUMN{0};

Bytes blank_page_960(std::initializer_list<uint8_t> spacing, bool line_feed = true) {
  Bytes out = repeated(pass_bytes(spacing, 'L', ONE_ZERO_COLUMN, line_feed), 87);
  append(out, end_of_page_bytes(12, line_feed, spacing.begin()[1]));
  return out;
}

Bytes blank_double_v_page() {
  Bytes strikes = pass_bytes({'3', 1}, 'L', ONE_ZERO_COLUMN);
  append(strikes, pass_bytes({'3', 23}, 'L', ONE_ZERO_COLUMN));
  Bytes out = repeated(strikes, 87);
  append(out, end_of_page_bytes(12));
  return out;
}

Bytes blank_nlaserq_page() {
  Bytes out = repeated(Bytes{0x0A, 0x0D, 0x1B, '3', 24}, 87);
  append(out, end_of_page_bytes(12));
  return out;
}

TEST(print_streams, BlankFullPageByPrinterAndQuality) {
  struct Case {
    const char* name;
    PrinterType printer;
    FullPageQuality quality;
    bool linefeed_off;
    Bytes expected;
  };
  const Case cases[] = {
      {"Epson 1920, Normal", EPSON_1920, NORMAL_960, false, blank_page_960({'3', 24})},
      {"IBM, Normal", IBM, NORMAL_960, false, blank_page_960({'3', 24})},
      {"Epson 960, Double V", EPSON_960, DOUBLE_V_960, false, blank_double_v_page()},
      {"Epson 960 prints NLaserQ as Double V", EPSON_960, NLASERQ_1920, false, blank_double_v_page()},
      {"Gemini never Double V", GEMINI_10X, DOUBLE_V_960, false, blank_page_960({'3', 16})},
      {"Gemini never NLaserQ", GEMINI_10X, NLASERQ_1920, false, blank_page_960({'3', 16})},
      {"Epson 1920, NLaserQ", EPSON_1920, NLASERQ_1920, false, blank_nlaserq_page()},
      {"IBM, NLaserQ", IBM, NLASERQ_1920, false, blank_nlaserq_page()},
      {"line feeds off", EPSON_1920, NORMAL_960, true, blank_page_960({'3', 24}, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPc v;
    v.start().job([&] {
      print_settings.printer_type = c.printer;
      print_settings.full_page_quality = c.quality;
      print_settings.double_v = c.quality != NORMAL_960;
      print_settings.linefeed_off = c.linefeed_off;
      print_full_page_job();
    });
    v.finish().run_to_exit();
    EXPECT_EQ(v.printed(), c.expected);
  }
}

// A dot at page (x, y) is pin y % 8 of column x in pass y / 8.
TEST(print_streams, PageDotsBecomeColumnsOfTheirPass) {
  PrintPc v;
  v.start().job([&] {
    v.set_page_byte(8, 0, 0x80);    // pass 1, column 0, top pin
    v.set_page_byte(15, 2, 0x01);   // pass 1, column 23, bottom pin
    v.set_page_byte(695, 119, 0x01);  // pass 86, column 959, bottom pin
    print_full_page_job();
  });
  v.finish().run_to_exit();
  Bytes expected = pass_bytes({'3', 24}, 'L', ONE_ZERO_COLUMN);
  Bytes second(24, 0);
  second[0] = 0x80;
  second[23] = 0x01;
  append(expected, pass_bytes({'3', 24}, 'L', second));
  append(expected, repeated(pass_bytes({'3', 24}, 'L', ONE_ZERO_COLUMN), 84));
  Bytes last(960, 0);
  last[959] = 0x01;
  append(expected, pass_bytes({'3', 24}, 'L', last));
  append(expected, end_of_page_bytes(12));
  EXPECT_EQ(v.printed(), expected);
}

// One dot in quadruple density: the top-left of its 2 x 2 cell in strike A,
// nothing in strike B; the pass is 8 dots wide, so 16 columns go out.
TEST(print_streams, QuadDensityDoublesAndSmooths) {
  PrintPc v;
  v.start().job([&] {
    print_settings.full_page_quality = NLASERQ_1920;
    print_settings.double_v = true;
    v.set_page_byte(0, 0, 0xC0);  // pixels 0 and 1 of row 0
    v.set_page_byte(1, 0, 0x20);  // pixel 2 of row 1: a diagonal step
    print_full_page_job();
  });
  v.finish().run_to_exit();
  // Strike A, pin 0: sub-pixels 0..2 (the pair and the bridge between);
  // pin 1 (row 1): sub-pixel 4.
  Bytes a(16, 0);
  for (int x = 0; x < 3; ++x) a[size_t(x)] |= 0x80;
  a[4] |= 0x40;
  // Strike B, pin 0 (between rows 0 and 1): below pixel 1, pixel 2 of row 1
  // is the lower right neighbour -> sub-pixel 3; pin 1 (below row 1): nothing.
  Bytes b(16, 0);
  b[3] = 0x80;
  Bytes expected = pass_bytes({'3', 1}, 'Z', a);
  append(expected, pass_bytes({'3', 23}, 'Z', b));
  append(expected, repeated(Bytes{0x0A, 0x0D, 0x1B, '3', 24}, 86));
  append(expected, end_of_page_bytes(12));
  EXPECT_EQ(v.printed(), expected);
}

TEST(print_streams, RegionPositionsAndCopyFeeds) {
  struct Case {
    const char* name;
    PrintLayout layout;
    bool actual;
    int16_t window_col;
    SelectionRect rect;
    int16_t copies;
    bool linefeed_off;
    int passes;
    int first_column;  // where page column left lands
    int columns;       // n of each pass
    bool copy_feed;
  };
  const Case cases[] = {
      {"margin", FREE_FORM, false, 0, make_selection_rect(160, 24, 480, 40), 1, false, 2, 0, 320, true},
      {"actual, window at column 40", FREE_FORM, true, 40, make_selection_rect(0, 0, 638, 8), 1,
       false, 1, 320, 960, true},
      {"small label: no feed between copies", LABEL_3_1_2_X_15_16, false, 0,
       make_selection_rect(8, 48, 424, 120), 2, false, 9, 0, 416, false},
      {"empty rectangle still counts its copies", FREE_FORM, false, 0,
       make_selection_rect(160, 24, 480, 28), 2, false, 0, 0, 0, true},
      {"line feeds off: the feed between copies keeps its LF", LABEL_4_X_1_7_16, false, 0,
       make_selection_rect(8, 48, 472, 56), 1, true, 1, 0, 464, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPc v;
    v.start().job([&] {
      screen_window.window_col = c.window_col;
      print_settings.layout = c.layout;
      print_settings.actual_position = c.actual;
      print_settings.copies = c.copies;
      print_settings.linefeed_off = c.linefeed_off;
      selection_rects.working_rect = c.rect;
      // A dot at the rectangle's left and right edges, every row of it.
      const int first = c.rect.left / 8 + c.window_col, last = (c.rect.right - 1) / 8 + c.window_col;
      for (int y = c.rect.top; y < c.rect.bottom; ++y) {
        v.set_page_byte(y, first, 0x80);
        v.set_page_byte(y, last, 0x01);
      }
      print_region_job();
      EXPECT_EQ(print_job.copies_done, c.copies);
    });
    v.finish().run_to_exit();
    Bytes columns(size_t(c.columns), 0);
    if (c.columns) {
      columns[size_t(c.first_column)] = 0xFF;
      columns.back() = 0xFF;
    }
    Bytes copy = repeated(pass_bytes({'3', 24}, 'L', columns, !c.linefeed_off), c.passes);
    if (c.copy_feed) append(copy, Bytes{0x1B, '3', 12, 0x0A, 0x0D});
    EXPECT_EQ(v.printed(), repeated(copy, c.copies));
  }
}

// Landscape: pass c is page byte column c, page row 479 first, two columns
// per row; the Epsons space the passes by ESC "A" 8.
TEST(print_streams, LandscapeTurnsThePageClockwise) {
  PrintPc v;
  v.start().job([&] {
    v.set_page_byte(479, 0, 0x80);  // first columns of pass 0
    v.set_page_byte(0, 79, 0x01);   // last columns of pass 79
    print_landscape();
  });
  v.finish().run_to_exit();
  Bytes expected = pass_bytes({'A', 8}, 'L', Bytes{0x80, 0x80});
  append(expected, repeated(pass_bytes({'A', 8}, 'L', ONE_ZERO_COLUMN), 78));
  Bytes last(960, 0);
  last[958] = last[959] = 0x01;
  append(expected, pass_bytes({'A', 8}, 'L', last));
  EXPECT_EQ(v.printed(), expected);
}

// The "Full screen" layout widens 640 screen columns to 853 (every third
// column twice); the short header follows the printer type.
TEST(print_streams, FullScreenLayoutWidensFourToThree) {
  struct Case {
    PrinterType printer;
    std::initializer_list<uint8_t> spacing;
  };
  const Case cases[] = {{EPSON_960, {'A', 8}}, {IBM, {'3', 23}}, {GEMINI_10X, {'3', 16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.printer));
    PrintPc v;
    v.start().job([&] {
      print_settings.printer_type = c.printer;
      for (int col = 0; col < 80; ++col) v.set_page_byte(0, col, 0xFF);
      page_to_screen();
      print_screen(true);
    });
    v.finish().run_to_exit();
    const Bytes& out = v.printed();
    ASSERT_GE(out.size(), 7u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{0x1B, c.spacing.begin()[0], c.spacing.begin()[1]}));
    Bytes first(853, 0x80);
    Bytes expected = pass_bytes(c.spacing, 'L', first);
    append(expected, repeated(pass_bytes(c.spacing, 'L', ONE_ZERO_COLUMN), 23));
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
}  // namespace vellomatic
