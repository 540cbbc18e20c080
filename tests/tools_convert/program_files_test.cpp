// SPDX-License-Identifier: MIT
// The converter and the program meet through files: what the program saves
// converts to a PNG that shows it dot for dot, and what the converter makes
// from a PNG the program loads as that picture.
#include <gtest/gtest.h>

#include <sstream>

#include "programs/print/selection_rect.h"
#include "tests/programs_files/files_pc.h"
#include "tests/tools_convert/icon_bytes.h"
#include "tests/tools_convert/png_maker.h"
#include "tools/convert/convert.h"
#include "tools/convert/icon_file.h"

namespace vellomatic {
namespace {

using testing::FilesPc;
using testing::read_host_file;
using testing::write_host_file;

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

// The converter's status, whatever it says.
int convert_quietly(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  return convert::run_convert(args, out, err);
}

// Every icon file the converter writes, the program loads as written: the
// rectangle it keeps is the file's, and the page holds the file's rows at
// it and nothing else. The icons come from PNG pictures placed at and past
// the edges of what the program keeps, and from icon files of all kinds of
// rectangles (past the edges, shadows that are not their edges) by way of
// the PNG that carries their rectangle.
TEST(program_files, EveryIconTheConverterWritesTheProgramLoadsAsWritten) {
  FilesPc v;
  const auto dots = [](int x, int y) { return pattern_pixel(x + 1, y); };
  struct Picture {
    const char* name;
    int width, height;
    std::vector<std::string> options;
  } pictures[] = {
      {"full", 632, 187, {}},           {"corner", 8, 1, {"--at", "624,186"}},
      {"wide", 640, 10, {"--crop"}},    {"tall", 10, 200, {"--fit"}},
      {"odd", 61, 30, {"--at", "16,8"}}, {"past", 20, 20, {"--at", "624,180"}},
  };
  const std::array<int16_t, 8> rects[] = {
      {0, 64, 0, 64, 0, 0, 20, 20},         {568, 632, 568, 632, 100, 100, 187, 187},
      {576, 640, 576, 640, 0, 0, 10, 10},   {0, 64, 0, 64, 100, 100, 188, 188},
      {8, 72, 0, 72, 8, 8, 40, 40},         {600, 639, 600, 639, 0, 0, 10, 10},
      {16, 48, 16, 48, 30, 31, 60, 60},
  };
  std::vector<std::string> written;
  int refused = 0;
  const auto to_icon = [&](const std::filesystem::path& png, const std::vector<std::string>& options) {
    const std::string name = "I" + std::to_string(written.size() + size_t(refused)) + ".ICN";
    std::vector<std::string> args = options;
    args.push_back(png.string());
    args.push_back(v.c(name).string());
    if (convert_quietly(args) != 0) return void(++refused);
    written.push_back(name);
  };
  for (const Picture& p : pictures) {
    const auto png = v.c(std::string(p.name) + ".png");
    convert::testing::make_png(png, p.width, p.height, {"grey", PNG_COLOR_TYPE_GRAY, 8}, dots);
    to_icon(png, p.options);
  }
  for (size_t i = 0; i < std::size(rects); ++i) {
    const convert::IconRect rect{rects[i]};
    const std::vector<uint8_t> rows(size_t(rect.row_bytes() * rect.rows()), 0x5A);
    const auto icn = v.c("R" + std::to_string(i) + ".ICN"), png = v.c("r" + std::to_string(i) + ".png");
    write_host_file(icn, convert::testing::icon_file_bytes(rects[i], convert::ICON_FILE_MAGIC, rows));
    ASSERT_EQ(convert_quietly({icn.string(), png.string()}), 0);
    to_icon(png, {});
  }
  EXPECT_GE(written.size(), 10u);
  EXPECT_GE(refused, 1) << "a picture past the edge is refused, not cut";
  v.start();
  for (const std::string& name : written) {
    v.then([&] { v.set_page(testing::Bytes(PAGE_BYTES, 0)); });
    v.key("Shift+F4").type(name).key("Enter Enter").then([&, name] {
      const convert::IconFile icon = convert::read_icon_file(read_host_file(v.c(name)));
      const SelectionRect& kept = selection_rects.icon_file_rect;
      const auto kept_bytes = selection_rect_bytes(kept);
      const std::vector<uint8_t> file = read_host_file(v.c(name));
      EXPECT_TRUE(std::equal(kept_bytes.begin(), kept_bytes.end(), file.begin())) << name << ": the rectangle as written";
      testing::Bytes expected(PAGE_BYTES, 0);
      for (int r = 0; r < icon.rect.rows(); ++r)
        for (int b = 0; b < icon.rect.row_bytes(); ++b)
          expected[size_t((icon.rect.top() + r) * PAGE_ROW_BYTES + icon.rect.left() / 8 + b)] = icon.rows.row(r)[b];
      EXPECT_EQ(v.page(), expected) << name << " " << convert::icon_rect_text(icon.rect);
    });
  }
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
