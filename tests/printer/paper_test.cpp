// SPDX-License-Identifier: MIT
// Fan-fold paper: one strip cut into 11-inch sheets at the perforations.
// Every dot lands on the sheet under it, a dot across a perforation on both.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "printer/render.h"
#include "tests/printer/stream.h"
#include "tests/printer/strip.h"

namespace printer {
namespace {

using testing::Bytes;
using testing::image;
using testing::KeptSheets;
using testing::operator+;
using testing::strip_dots;

constexpr uint8_t ESC = 0x1B, LF = 0x0A, CR = 0x0D;

// The ink a sheet carries: the sheet drawn at 300 dots an inch, its alpha
// summed.
double ink(const Sheet& sheet) {
  constexpr int WIDTH = SHEET_WIDTH * 300 / UNITS_PER_INCH, HEIGHT = SHEET_HEIGHT * 300 / UNITS_PER_INCH;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, WIDTH, HEIGHT);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, 300.0 / UNITS_PER_INCH, 300.0 / UNITS_PER_INCH);
  draw_sheet(cr, sheet);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  double sum = 0;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) sum += data[y * stride + x];
  cairo_surface_destroy(s);
  return sum;
}

Bytes line_feeds(int n) { return Bytes(size_t(n), LF); }

TEST(paper, AStrikeNearThePerforationKeepsAllItsInk) {
  struct Case {
    int feeds;  // of 1/9 in before the strike
    std::vector<bool> inked;  // which sheets carry ink
  };
  const Case cases[] = {
      {90, {true}},
      {96, {true, true}},  // the seventh pin's dot across the perforation, the eighth below
      {97, {false, true}},
      {98, {false, true}},
      {99, {false, true}},
  };
  double reference = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feeds);
    KeptSheets k;
    k.feed(Bytes{ESC, '3', 24} + line_feeds(c.feeds) + image('L', {0xFF, 0xFF}) + Bytes{CR});
    const auto& sheets = k.finish();
    ASSERT_EQ(sheets.size(), c.inked.size());
    double total = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_EQ(ink(sheets[i]) > 0, c.inked[i]) << "sheet " << i + 1;
      total += ink(sheets[i]);
    }
    if (reference == 0) reference = total;
    EXPECT_NEAR(total, reference, reference * 0.01);
    std::vector<Dot> expected;
    for (int32_t x : {0, UNITS_PER_INCH / 120})
      for (int pin = 0; pin < PINS; ++pin) expected.push_back({x, c.feeds * UNITS_PER_INCH / 9 + pin * PIN_PITCH});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(strip_dots(sheets), expected);
  }
}

// Pages that feed less than a sheet each (as the quadruple-density page
// does, 10.80 in) slide down the strip: every copy keeps every dot, a line
// across a perforation is shared between the sheets.
TEST(paper, CopiesThatFeedLessThanASheetLoseNothing) {
  const int32_t feed = 97 * UNITS_PER_INCH / 9 + 5 * UNITS_PER_INCH / 216;
  Bytes copy = Bytes{ESC, '3', 24} + image('L', Bytes(960, 0xFF)) + Bytes{CR} + line_feeds(97) +
               Bytes{ESC, 'J', 5};
  const std::vector<Dot> first = strip_dots(KeptSheets().feed(copy).finish());
  ASSERT_EQ(first.size(), 960u * PINS);
  for (int copies : {2, 3, 5}) {
    SCOPED_TRACE(copies);
    KeptSheets k;
    for (int i = 0; i < copies; ++i) k.feed(copy);
    std::vector<Dot> expected;
    for (int i = 0; i < copies; ++i)
      for (const Dot& d : first) expected.push_back({d.x, d.y + i * feed});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(strip_dots(k.finish()), expected);
  }
}

TEST(paper, FormFeedGoesToTheNextTopOfForm) {
  struct Case {
    const char* name;
    Bytes before;
    size_t sheets_before_mark;  // sheets out before the mark after the FF
  };
  const Case cases[] = {
      {"from the middle of a sheet", line_feeds(10), 1},
      {"from the top of form: a whole sheet", {}, 1},
      {"from the top margin: the top of form below", line_feeds(97), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptSheets k;
    k.feed(Bytes{ESC, '3', 24} + c.before + Bytes{0x0C});
    EXPECT_EQ(k.printer.head_y(), 0);
    EXPECT_EQ(k.sheets.size(), c.sheets_before_mark);
  }
}

}  // namespace
}  // namespace printer
