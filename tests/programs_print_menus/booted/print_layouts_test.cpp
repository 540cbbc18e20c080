// SPDX-License-Identifier: MIT
// Each layout started from the printing menus by keys, its bytes fed to the
// dot-matrix printer emulator: the sheet's dots are where the page's are.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "printer/dot_matrix.h"
#include "programs/core/page.h"
#include "programs/print/print_settings.h"
#include "programs/print/selection_rect.h"
#include "tests/programs_print/print_pc.h"

namespace vellomatic {
namespace {

using printer::Dot;
using testing::PrintPc;

constexpr int32_t COLUMN = printer::UNITS_PER_INCH / 120;  // a printer column at 120 an inch
constexpr int32_t PIN = printer::PIN_PITCH;                  // a pin row, 1/72 in
constexpr int32_t PASS = printer::UNITS_PER_INCH / 9;        // one pass of 8 pins

struct PageDot {
  int x, row;
};

// The dots of every sheet the stream gives, on the first sheet.
std::set<Dot> printed_dots(const std::vector<uint8_t>& bytes) {
  std::set<Dot> dots;
  printer::DotMatrixPrinter dot_matrix(printer::Model::Epson1920, [&](printer::Sheet&& sheet) {
    for (const Dot& d : sheet.dots()) dots.insert(d);
  });
  dot_matrix.feed(bytes);
  dot_matrix.finish();
  return dots;
}

void put_dots(PrintPc& v, const std::vector<PageDot>& dots) {
  for (const PageDot& d : dots) {
    const uint32_t at = buffers.page_bitmap.linear() + uint32_t(d.row * PAGE_ROW_BYTES + d.x / 8);
    v.memory().write8(at, uint8_t(v.memory().read8(at) | (0x80 >> (d.x % 8))));
  }
  page_to_screen();
}

// A pass's row `row` of the page, counted from the pass's first row `first`.
Dot in_pass(int32_t x_column, int row, int first) {
  const int from_first = row - first;
  return Dot{x_column * COLUMN, (from_first / 8) * PASS + (from_first % 8) * PIN};
}

const std::vector<PageDot> SCATTERED = {{0, 0}, {7, 7}, {8, 8}, {101, 37}, {333, 150}, {639, 187}};

TEST(print_layouts, FullPageDotsLandAtTheirPageColumnAndRow) {
  PrintPc v;
  const std::vector<PageDot> dots = {{0, 0}, {959, 0}, {480, 347}, {1, 695}, {958, 694}};
  v.start().then([&] { put_dots(v, dots); });
  v.key("F6 F1 Enter Enter").then([&] {
    std::set<Dot> want;
    for (const PageDot& d : dots) want.insert(in_pass(d.x, d.row, 0));
    EXPECT_EQ(printed_dots(v.printed()), want);
  });
  v.finish().run_to_exit();
}

// The free form at (160, 24)-(480, 180) with the window at row 0: at the
// left margin its left edge is column 0; at its actual place the column is
// the page's.
TEST(print_layouts, FreeFormAtTheMarginOrAtItsActualPlace) {
  for (const bool actual : {false, true}) {
    SCOPED_TRACE(actual);
    PrintPc v;
    const std::vector<PageDot> dots = {{160, 24}, {479, 24}, {300, 100}, {479, 175}, {159, 30}, {480, 30}, {200, 23}};
    v.start().then([&] { put_dots(v, dots); });
    v.key("F6 F3 Enter").key(actual ? "F1 Enter" : "Enter").key("Enter").then([&] {
      std::set<Dot> want;
      for (const PageDot& d : dots) {
        if (d.x < 160 || d.x >= 480 || d.row < 24 || d.row >= 176) continue;
        want.insert(in_pass(actual ? d.x : d.x - 160, d.row, 24));
      }
      EXPECT_EQ(printed_dots(v.printed()), want);
    });
    v.finish().run_to_exit();
  }
}

// The large label sits at (8, 48)-(472, 152): 13 passes from row 48.
TEST(print_layouts, LabelPrintsTheRowsUnderIt) {
  PrintPc v;
  const std::vector<PageDot> dots = {{8, 48}, {471, 151}, {100, 100}, {7, 60}, {472, 60}, {50, 152}};
  v.start().then([&] { put_dots(v, dots); });
  v.key("F6 F4 Enter Enter Enter").then([&] {
    std::set<Dot> want;
    for (const PageDot& d : dots) {
      if (d.x < 8 || d.x >= 472 || d.row < 48 || d.row >= 152) continue;
      want.insert(in_pass(d.x - 8, d.row, 48));
    }
    EXPECT_EQ(printed_dots(v.printed()), want);
  });
  v.finish().run_to_exit();
}

// Landscape turns the page's top-left 640 x 480 dots clockwise: page row r
// is printer columns 2 (479 - r) and the one after, page x the pass x / 8
// and its pin x % 8.
TEST(print_layouts, LandscapeTurnsThePageClockwise) {
  PrintPc v;
  const std::vector<PageDot> dots = {{0, 0}, {639, 479}, {13, 200}, {640, 10}, {10, 480}};
  v.start().then([&] { put_dots(v, dots); });
  v.key("F6 F6 Enter").then([&] {
    std::set<Dot> want;
    for (const PageDot& d : dots) {
      if (d.x >= 640 || d.row >= 480) continue;
      const int32_t y = (d.x / 8) * PASS + (d.x % 8) * PIN;
      want.insert(Dot{2 * (479 - d.row) * COLUMN, y});
      want.insert(Dot{(2 * (479 - d.row) + 1) * COLUMN, y});
    }
    EXPECT_EQ(printed_dots(v.printed()), want);
  });
  v.finish().run_to_exit();
}

// The full screen widens 4:3: of every three screen columns the third is
// printed twice.
TEST(print_layouts, FullScreenWidensFourToThree) {
  PrintPc v;
  v.start().then([&] { put_dots(v, SCATTERED); });
  v.key("F6 F2 Enter").then([&] {
    std::set<Dot> want;
    for (const PageDot& d : SCATTERED) {
      const int group = d.x / 3;
      const int within = d.x % 3;
      const int32_t y = (d.row / 8) * PASS + (d.row % 8) * PIN;
      want.insert(Dot{(4 * group + within) * COLUMN, y});
      if (within == 2) want.insert(Dot{(4 * group + 3) * COLUMN, y});
    }
    EXPECT_EQ(printed_dots(v.printed()), want);
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
