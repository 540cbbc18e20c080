// SPDX-License-Identifier: MIT
// Where the jobs' dots land on paper: the bytes a job sent, fed to the
// printer emulator, in units of 1/2160 in.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "printer/dot_matrix.h"
#include "programs/print/print_jobs.h"
#include "programs/print/selection_rect.h"
#include "tests/printer/strip.h"
#include "tests/programs_print/print_pc.h"

namespace vellomatic {
namespace {

using printer::Dot;
using testing::PrintPc;

constexpr int32_t ACROSS_120 = printer::UNITS_PER_INCH / 120;
constexpr int32_t DOWN_72 = printer::UNITS_PER_INCH / 72;

std::vector<printer::Sheet> sheets_of(const testing::Bytes& bytes, printer::Model model) {
  std::vector<printer::Sheet> sheets;
  printer::DotMatrixPrinter p(model, [&](printer::Sheet&& s) { sheets.push_back(std::move(s)); });
  p.feed(bytes);
  p.finish();
  return sheets;
}

std::set<Dot> dot_set(const printer::Sheet& sheet) {
  const auto dots = sheet.dots();
  return {dots.begin(), dots.end()};
}

// A page of scattered dots, the same in every run.
void scatter_dots(PrintPc& v, std::set<Dot>& expected) {
  uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245 + 12345;
    const int x = int(seed >> 8) % 960, y = int(seed >> 20) % PAGE_ROWS;
    v.set_page_byte(y, x / 8, uint8_t(v.page_byte(y, x / 8) | (0x80 >> (x % 8))));
    expected.insert({x * ACROSS_120, y * DOWN_72});
  }
}

TEST(print_geometry, FullPageInNormal960ComesBackDotForDot) {
  struct Case {
    PrinterType type;
    printer::Model model;
  };
  for (const Case& c : {Case{EPSON_1920, printer::Model::Epson1920},
                        Case{GEMINI_10X, printer::Model::Gemini10x}}) {
    SCOPED_TRACE(int(c.type));
    PrintPc v;
    std::set<Dot> expected;
    v.start().job([&] {
      print_settings.printer_type = c.type;
      scatter_dots(v, expected);
      print_full_page_job();
    });
    v.finish().run_to_exit();
    const auto sheets = sheets_of(v.printed(), c.model);
    ASSERT_EQ(sheets.size(), 1u) << "87 passes and the feed make one 11-inch sheet";
    EXPECT_EQ(dot_set(sheets[0]), expected);
  }
}

// Double V strikes land 1/216 in apart; quadruple density puts its columns
// 1/240 in apart, its second strike 1/216 in below the first.
TEST(print_geometry, OverstrikesAndQuadrupleDensity) {
  struct Case {
    const char* name;
    FullPageQuality quality;
    std::vector<Dot> expected;
  };
  const int32_t third = printer::UNITS_PER_INCH / 216, quarter = printer::UNITS_PER_INCH / 240;
  const Case cases[] = {
      {"Double V", DOUBLE_V_960, {{ACROSS_120, 0}, {ACROSS_120, third}}},
      // Pixel 1 of row 0 with pixel 1 of row 1 below it: its sub-pixels 2 and
      // 2 of the next sub-row, in the two strikes.
      {"NLaserQ", NLASERQ_1920, {{2 * quarter, 0}, {2 * quarter, DOWN_72}, {2 * quarter, third}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintPc v;
    v.start().job([&] {
      print_settings.full_page_quality = c.quality;
      print_settings.double_v = true;
      v.set_page_byte(0, 0, 0x40);
      if (c.quality == NLASERQ_1920) v.set_page_byte(1, 0, 0x40);
      print_full_page_job();
    });
    v.finish().run_to_exit();
    const auto sheets = sheets_of(v.printed(), printer::Model::Epson1920);
    ASSERT_EQ(sheets.size(), 1u);
    auto dots = sheets[0].dots();
    std::sort(dots.begin(), dots.end());
    auto expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dots, expected);
  }
}

// Two copies of a label: how far down the paper the second copy starts,
// the same on every printer.
TEST(print_geometry, LabelCopiesAdvanceTheirHeight) {
  struct Case {
    PrintLayout layout;
    PrinterType type;
    printer::Model model;
    SelectionRect rect;
    int32_t advance;
  };
  const Case cases[] = {
      {LABEL_4_X_1_7_16, EPSON_1920, printer::Model::Epson1920, make_selection_rect(8, 48, 472, 152),
       printer::UNITS_PER_INCH * 3 / 2},
      {LABEL_4_X_1_7_16, GEMINI_10X, printer::Model::Gemini10x, make_selection_rect(8, 48, 472, 152),
       printer::UNITS_PER_INCH * 3 / 2},
      {FREE_FORM, GEMINI_10X, printer::Model::Gemini10x, make_selection_rect(8, 48, 472, 120),
       printer::UNITS_PER_INCH * 19 / 18},
      {LABEL_3_1_2_X_15_16, EPSON_1920, printer::Model::Epson1920, make_selection_rect(8, 48, 424, 120),
       printer::UNITS_PER_INCH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.layout) * 10 + int(c.type));
    PrintPc v;
    v.start().job([&] {
      print_settings.layout = c.layout;
      print_settings.printer_type = c.type;
      print_settings.copies = 2;
      selection_rects.working_rect = c.rect;
      v.set_page_byte(c.rect.top, 1, 0x80);  // the label's top-left corner
      print_region_job();
    });
    v.finish().run_to_exit();
    const auto sheets = sheets_of(v.printed(), c.model);
    ASSERT_EQ(sheets.size(), 1u);
    const std::vector<Dot> expected{{0, 0}, {0, c.advance}};
    EXPECT_EQ(sheets[0].dots(), expected);
  }
}

// Copies run down the fan-fold paper across its perforations: every dot
// the program sends reaches a sheet, at its place on the strip.
TEST(print_geometry, EightLargeLabelsKeepEveryDot) {
  const SelectionRect rect = make_selection_rect(8, 48, 472, 152);
  PrintPc v;
  v.start().job([&] {
    print_settings.layout = LABEL_4_X_1_7_16;
    print_settings.copies = 8;
    selection_rects.working_rect = rect;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int col = rect.left / 8; col < rect.right / 8; ++col) v.set_page_byte(y, col, 0xFF);
    print_region_job();
  });
  v.finish().run_to_exit();
  std::vector<Dot> expected;
  for (int copy = 0; copy < 8; ++copy)
    for (int y = 0; y < rect.bottom - rect.top; ++y)
      for (int x = 0; x < rect.right - rect.left; ++x)
        expected.push_back({x * ACROSS_120, copy * printer::UNITS_PER_INCH * 3 / 2 + y * DOWN_72});
  std::sort(expected.begin(), expected.end());
  const auto sheets = sheets_of(v.printed(), printer::Model::Epson1920);
  EXPECT_EQ(sheets.size(), 2u);
  EXPECT_EQ(printer::testing::strip_dots(sheets), expected);
}

// The quadruple-density page feeds less than a sheet (its blank passes feed
// 23/216 in), so later copies slide down the strip; each is the first,
// moved by that feed, its first line of text whole.
TEST(print_geometry, QuadrupleDensityCopiesAreAlike) {
  auto printed = [](int copies) {
    PrintPc v;
    v.start().job([&] {
      print_settings.full_page_quality = NLASERQ_1920;
      print_settings.double_v = true;
      print_settings.copies = int16_t(copies);
      for (int y = 0; y < 7; ++y)
        for (int col = 0; col < PAGE_ROW_BYTES; ++col) v.set_page_byte(y, col, 0x3C);
      v.set_page_byte(400, 60, 0x81);
      print_full_page_job();
    });
    v.finish().run_to_exit();
    return v.printed();
  };
  const auto one = printed(1);
  printer::DotMatrixPrinter p(printer::Model::Epson1920, nullptr);
  p.feed(one);
  const int32_t feed = int32_t(p.counts().sheets) * printer::SHEET_HEIGHT + p.head_y();
  EXPECT_LT(feed, printer::SHEET_HEIGHT);
  const auto first = printer::testing::strip_dots(sheets_of(one, printer::Model::Epson1920));
  for (int copies : {2, 3}) {
    SCOPED_TRACE(copies);
    std::vector<Dot> expected;
    for (int i = 0; i < copies; ++i)
      for (const Dot& d : first) expected.push_back({d.x, d.y + i * feed});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(printer::testing::strip_dots(sheets_of(printed(copies), printer::Model::Epson1920)), expected);
  }
}

// Landscape: page (x, y) lands at columns 2 (479 - y) and 2 (479 - y) + 1,
// x pins of 1/72 in down: page row 479 at the left edge.
TEST(print_geometry, LandscapeIsTurnedClockwise) {
  const std::pair<int, int> page_dots[] = {{0, 479}, {0, 0}, {639, 0}, {100, 200}};
  PrintPc v;
  std::set<Dot> expected;
  v.start().job([&] {
    for (auto [x, y] : page_dots) {
      v.set_page_byte(y, x / 8, uint8_t(0x80 >> (x % 8)));
      for (int half = 0; half < 2; ++half)
        expected.insert({(2 * (479 - y) + half) * ACROSS_120, x * DOWN_72});
    }
    print_landscape();
  });
  v.finish().run_to_exit();
  const auto sheets = sheets_of(v.printed(), printer::Model::Epson960);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(dot_set(sheets[0]), expected);
}

}  // namespace
}  // namespace vellomatic
