// SPDX-License-Identifier: MIT
// Icon files saved with Shift/F8 and loaded with Shift/F4.

#include <gtest/gtest.h>

#include "programs/files/disk_state.h"
#include "programs/print/selection_rect.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::read_host_file;
using testing::write_host_file;

void put16(Bytes& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

// An icon file with the rectangle (left, top)-(right, bottom), shadows
// equal, and `rows` rows of `row_bytes` bytes, row r filled with r + 1.
Bytes icon_file(int left, int top, int right, int bottom, int rows, int row_bytes) {
  Bytes out;
  for (int v : {left, right, left, right, top, top, bottom, bottom, 4321}) put16(out, v);
  for (int r = 0; r < rows; ++r) out.insert(out.end(), size_t(row_bytes), uint8_t(r + 1));
  return out;
}

int word(const Bytes& file, size_t at) { return int16_t(file[at] | file[at + 1] << 8); }

TEST(icon_file, SavedIconComesBackWhereItWas) {
  FilesPc v;
  const Bytes drawn = FilesPc::pattern_page();
  v.start().then([&] {
    screen_window.window_row = 130;
    screen_window.window_col = 10;
    v.set_page(drawn);
  });
  // The editor starts at the icon-file rectangle (8, 8)-(328, 108).
  v.key("Shift+F8").type("ICON.ICN").key("Enter Enter").then([&] {
    const Bytes file = read_host_file(v.c("ICON.ICN"));
    ASSERT_EQ(file.size(), 18u + 100u * 40u);
    const int expected[] = {8, 328, 8, 328, 8, 8, 108, 108, 4321};
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(word(file, 2 * i), expected[i]) << i;
    for (int r = 0; r < 100; ++r)
      for (int b = 0; b < 40; ++b)
        ASSERT_EQ(file[size_t(18 + r * 40 + b)], drawn[size_t((130 + 8 + r) * 120 + 10 + 1 + b)]) << r;
    erase_page();
    page_to_screen();
  });
  v.key("Shift+F4").type("ICON.ICN").key("Enter Enter").then([&] {
    const Bytes page = v.page();
    for (int row = 0; row < PAGE_ROWS; ++row)
      for (int col = 0; col < PAGE_ROW_BYTES; ++col) {
        const bool inside = row >= 138 && row < 238 && col >= 11 && col < 51;
        const size_t at = size_t(row * 120 + col);
        ASSERT_EQ(page[at], inside ? drawn[at] : 0) << row << "," << col;
      }
  });
  v.finish().run_to_exit();
}

// A bottom below the window enters the placement as 180: only the rows of
// the clamped rectangle are read. The placement moves the icon 8 dots a
// key, and OVERLAY keeps the page's dots.
TEST(icon_file, ClampedBottomAndPlacementDecideTheRows) {
  FilesPc v;
  write_host_file(v.c("TALL.ICN"), icon_file(16, 170, 96, 190, 20, 10));
  v.start().key("F4 Enter F8 Esc").then([&] { v.set_page_byte(165, 2, 0x80); });
  v.key("Shift+F4").type("TALL.ICN").key("Enter Left Up Enter").then([&] {
    EXPECT_EQ(selection_rects.icon_file_rect, make_selection_rect(8, 162, 88, 172));
    for (int r = 0; r < 10; ++r)
      for (int b = 0; b < 10; ++b) ASSERT_EQ(v.page_byte(162 + r, 1 + b), uint8_t((r + 1) | (r == 3 && b == 1 ? 0x80 : 0)));
    EXPECT_EQ(v.page_byte(172, 1), 0);
  });
  v.finish().run_to_exit();
}

TEST(icon_file, EscInThePlacementLeavesThePageButKeepsTheMove) {
  FilesPc v;
  write_host_file(v.c("ONE.ICN"), icon_file(0, 0, 64, 8, 8, 8));
  v.start().key("Shift+F4").type("ONE.ICN").key("Enter Right Right Esc").then([&] {
    EXPECT_TRUE(v.all_zero(v.page()));
    EXPECT_EQ(selection_rects.icon_file_rect, make_selection_rect(16, 0, 80, 8));
  });
  v.finish().run_to_exit();
}

// Headers that cannot be an icon of the window give the kind box and read
// nothing: no 4321, an inverted or negative rectangle, a short header.
TEST(icon_file, HeadersOutsideTheWindowAreTheWrongKind) {
  FilesPc v;
  Bytes no_magic = icon_file(0, 0, 64, 8, 8, 8);
  no_magic[16] = 0;
  Bytes short_header = icon_file(0, 0, 64, 8, 0, 0);
  short_header.resize(17);
  const std::pair<const char*, Bytes> files[] = {
      {"MAGIC.ICN", no_magic},
      {"INVERT.ICN", icon_file(64, 0, 0, 8, 8, 8)},
      {"UPSIDE.ICN", icon_file(0, 100, 64, 8, 8, 8)},
      {"NEGATIVE.ICN", icon_file(-8, 0, 64, 8, 8, 8)},
      {"ABOVE.ICN", icon_file(0, -200, 64, 8, 8, 8)},
      {"SHORT.ICN", short_header},
  };
  for (const auto& [name, bytes] : files) write_host_file(v.c(name), bytes);
  v.start();
  for (const auto& [name, bytes] : files) {
    v.key("Shift+F4").type(name).key("Enter").then([&, name = name] {
      EXPECT_TRUE(v.shows(22, 6, "The kind of file you are attempting to")) << name;
    });
    v.key("Enter").then([&] { EXPECT_TRUE(v.all_zero(v.page())); });
  }
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
