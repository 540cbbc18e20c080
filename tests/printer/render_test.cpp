// SPDX-License-Identifier: MIT
#include "printer/pdf_book.h"
#include "printer/render.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "picture/png_reader.h"

namespace printer {
namespace {

// The ink at a point of a sheet (0 paper, 255 black), drawn finely: 2160
// pixels an inch, one per unit, around the point.
int ink_at(const Sheet& sheet, double x_units, double y_units) {
  constexpr int SIZE = 64;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, SIZE, SIZE);
  cairo_t* cr = cairo_create(s);
  // Without a scale one pixel is one unit. The shift brings the point to pixel (32, 32); the
  // margins are added because strike positions count from inside them, while drawing starts at the
  // paper's corner.
  cairo_translate(cr, SIZE / 2 - (x_units + LEFT_MARGIN), SIZE / 2 - (y_units + TOP_MARGIN));
  draw_sheet(cr, sheet);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  // Rows lie a stride apart, which may be more than 64 bytes. The value is copied out before the
  // surface and its data go.
  const int value = cairo_image_surface_get_data(s)[SIZE / 2 * cairo_image_surface_get_stride(s) + SIZE / 2];
  cairo_surface_destroy(s);
  return value;
}

Sheet one_strike(std::vector<uint8_t> columns, int strikes = 1) {
  Sheet sheet;
  // Every strike lands on the same spot, so a count of 2 gives an overstrike.
  for (int i = 0; i < strikes; ++i) sheet.strikes.push_back({0, 0, UNITS_PER_INCH / 120, columns});
  return sheet;
}

// The diagonal point is 0.59 pin pitches from the centre (0.42 times the root of 2), outside the
// circle but inside a square as wide. The last point lies midway between columns 18 units apart
// and expects the ink of one dot, so overlap within a strike must not darken.
TEST(render, DotsAreRoundOfThePinsSizeAndDarkerWhenStruckTwice) {
  const Sheet once = one_strike({0x80});
  const Sheet twice = one_strike({0x80}, 2);
  EXPECT_NEAR(ink_at(once, 0, 0), 255 * INK_ALPHA, 3);
  EXPECT_GT(ink_at(twice, 0, 0), ink_at(once, 0, 0) + 30);
  EXPECT_GT(ink_at(once, 0, PIN_PITCH * 0.45), 0);
  EXPECT_EQ(ink_at(once, 0, PIN_PITCH * 0.55), 0) << "a dot's radius is half a pin pitch";
  EXPECT_EQ(ink_at(once, PIN_PITCH * 0.42, PIN_PITCH * 0.42), 0) << "round, not a square";
  // Neighbouring columns at 120 an inch overlap into one line without a gap.
  EXPECT_NEAR(ink_at(one_strike({0x80, 0x80}), UNITS_PER_INCH / 240.0, 0), 255 * INK_ALPHA, 3);
}

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(render, PdfHasOnePagePerSheetAtLetterSize) {
  const auto file = std::filesystem::temp_directory_path() / "render_test_sheets.pdf";
  // The blank sheet in the middle must get its page too, hence a count of 3. Letter size is 612 x
  // 792 points at 72 an inch.
  const Sheet sheets[] = {one_strike({0xFF}), Sheet{}, one_strike({0x01})};
  write_pdf(file, sheets);
  const std::string pdf = file_text(file);
  std::filesystem::remove(file);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
}

TEST(render, PngIsLetterSizeAtItsResolution) {
  const auto file = std::filesystem::temp_directory_path() / "render_test_sheet.png";
  write_png(file, one_strike({0xFF}));
  picture::PngHeader header;
  picture::PngReading reading;
  reading.header = [&](const picture::PngHeader& h) { header = h; };
  reading.row = [](int, const uint8_t*) {};
  picture::read_png(file, picture::PngLimits{}, reading);
  // 8.5 x 300 and 11 x 300 pixels; 300 an inch over 0.0254 m is 11811.02 a metre, rounded.
  EXPECT_EQ(header.width, 2550);
  EXPECT_EQ(header.height, 3300);
  EXPECT_FALSE(header.colour || header.palette || header.alpha) << "grey";
  EXPECT_EQ(header.pixels_per_metre_x, 11811u);  // 300 an inch
  EXPECT_EQ(header.pixels_per_metre_y, 11811u);
  std::filesystem::remove(file);
}

TEST(render, WriteFailuresAreReported) {
  const Sheet sheet = one_strike({0xFF});
  // /dev/full can be opened but refuses the data written to it; the missing folder below fails at
  // opening instead.
  EXPECT_THROW(write_pdf("/dev/full", std::span(&sheet, 1)), OutputError);
  EXPECT_THROW(write_png("/dev/full", sheet), OutputError);
  EXPECT_THROW(write_png("/no/such/folder/x.png", sheet), OutputError);
}

}  // namespace
}  // namespace printer
