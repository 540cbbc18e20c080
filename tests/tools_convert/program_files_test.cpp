// SPDX-License-Identifier: MIT
// The converter and the program meet through files: what the program saves
// converts to a PNG that shows it dot for dot, and what the converter makes
// from a PNG the program loads as that picture.
#include <gtest/gtest.h>

#include <sstream>

#include "programs/print/selection_rect.h"
#include "tests/programs_files/files_pc.h"
#include "tests/tools_convert/png_maker.h"
#include "tools/convert/convert.h"

namespace vellomatic {
namespace {

using testing::FilesPc;

int convert(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = convert::run_convert(args, out, err);
  EXPECT_EQ(err.str(), "");
  return status;
}

bool page_dot(const std::vector<uint8_t>& page, int x, int y) {
  return (page[size_t(y * PAGE_ROW_BYTES + x / 8)] << (x % 8)) & 0x80;
}

// A checked pattern that PNG files carry as black on white.
bool pattern_dot(int x, int y) { return (x / 3 + y / 2) % 3 == 0; }

convert::testing::Rgba16 pattern_pixel(int x, int y) {
  return pattern_dot(x, y) ? convert::testing::Rgba16{0, 0, 0} : convert::testing::Rgba16{0xFFFF, 0xFFFF, 0xFFFF};
}

// The page holds the pattern in the rectangle from (left, top), nothing else.
void expect_pattern_at(const std::vector<uint8_t>& page, int left, int top, int width, int height) {
  for (int y = 0; y < PAGE_ROWS; ++y)
    for (int x = 0; x < 960; ++x) {
      const bool inside = x >= left && x < left + width && y >= top && y < top + height;
      ASSERT_EQ(page_dot(page, x, y), inside && pattern_dot(x - left, y - top)) << x << "," << y;
    }
}

TEST(program_files, APageTypedAndSavedInTheProgramConvertsDotForDot) {
  FilesPc v;
  v.start().type("Pictures in and out").key("Enter").type("dot for dot");
  v.key("Shift+F6").type("TYPED.PAG").key("Enter").then([&] {
    ASSERT_EQ(convert({v.c("TYPED.PAG").string(), v.c("typed.png").string()}), 0);
    int w = 0, h = 0;
    const std::vector<uint32_t> rgb = convert::testing::read_rgb(v.c("typed.png"), w, h);
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 696);
    const std::vector<uint8_t> page = v.page();
    int dots = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        dots += page_dot(page, x, y);
        ASSERT_EQ(rgb[size_t(y * w + x)], page_dot(page, x, y) ? 0u : 0xFFFFFFu) << x << "," << y;
      }
    EXPECT_GT(dots, 100) << "the typed text is on the page";
  });
  v.finish().run_to_exit();
}

TEST(program_files, APictureConvertedToAPageLoadsAsThatPicture) {
  FilesPc v;
  convert::testing::make_png(v.c("logo.png"), 300, 150, {"rgb", PNG_COLOR_TYPE_RGB, 8}, pattern_pixel);
  ASSERT_EQ(convert({"--at", "40,20", v.c("logo.png").string(), v.c("LOGO.PAG").string()}), 0);
  v.start().key("Shift+F2").type("LOGO.PAG").key("Enter").then([&] {
    expect_pattern_at(v.page(), 40, 20, 300, 150);
    EXPECT_EQ(v.page_rows(0, WINDOW_ROWS, 0), v.window_lines(0, WINDOW_ROWS)) << "the window shows it";
  });
  v.finish().run_to_exit();
}

// The icon's rectangle is one the load keeps and the placement takes: ENTER
// at once puts it where the converter placed it.
TEST(program_files, APictureConvertedToAnIconIsPlacedWhole) {
  FilesPc v;
  convert::testing::make_png(v.c("mark.png"), 61, 30, {"grey", PNG_COLOR_TYPE_GRAY, 8}, pattern_pixel);
  ASSERT_EQ(convert({"--at", "16,8", v.c("mark.png").string(), v.c("MARK.ICN").string()}), 0);
  v.start().key("Shift+F4").type("MARK.ICN").key("Enter Enter").then([&] {
    EXPECT_EQ(selection_rects.icon_file_rect, make_selection_rect(16, 8, 80, 38));
    expect_pattern_at(v.page(), 16, 8, 61, 30);
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
