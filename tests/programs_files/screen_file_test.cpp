// SPDX-License-Identifier: MIT
// Screen files saved and loaded with Shift/F7 and Shift/F3.

#include <gtest/gtest.h>

#include "programs/files/disk_state.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::read_host_file;
using testing::write_host_file;

// A screen file whose line y, byte b holds a value of its own.
Bytes screen_image(uint8_t seed) {
  Bytes file(16384, 0xEE);  // the fillers too
  for (int y = 0; y < 200; ++y)
    for (int b = 0; b < 80; ++b) file[size_t((y % 2) * 8192 + (y / 2) * 80 + b)] = uint8_t(seed + y * 3 + b);
  return file;
}

// At window row 508 a screen file holds page rows 496..695, and a load puts
// it back there; the fillers are written as zeros.
TEST(screen_file, AtTheBottomTheFileHoldsTheLast200RowsBothWays) {
  FilesPc v;
  const Bytes drawn = FilesPc::pattern_page();
  v.start().then([&] {
    screen_window.window_row = 508;
    screen_window.window_col = 40;
    v.set_page(drawn);
  });
  v.key("Shift+F7").type("LOW.SCN").key("Enter").then([&] {
    const Bytes file = read_host_file(v.c("LOW.SCN"));
    ASSERT_EQ(file.size(), 16384u);
    EXPECT_EQ(testing::decode_screen_file(file), v.page_rows(496, 200, 40));
    for (size_t filler : {8000u, 16192u})
      EXPECT_TRUE(std::all_of(file.begin() + long(filler), file.begin() + long(filler + 192),
                              [](uint8_t b) { return b == 0; }));
    erase_page();
    page_to_screen();
  });
  v.key("Shift+F3").type("LOW.SCN").key("Enter").then([&] {
    EXPECT_EQ(v.page_rows(496, 200, 40), testing::decode_screen_file(read_host_file(v.c("LOW.SCN"))));
    EXPECT_TRUE(v.all_zero(v.page_rows(0, 496, 0)));
  });
  v.finish().run_to_exit();
}

// A longer file loads from its last 16384 bytes; a shorter one is refused
// with the load box and the page stays.
TEST(screen_file, LengthDecidesWhatLoads) {
  FilesPc v;
  Bytes longer(7, 0x99);
  const Bytes image = screen_image(5);
  longer.insert(longer.end(), image.begin(), image.end());
  write_host_file(v.c("LONG.SCN"), longer);
  write_host_file(v.c("SHORT.SCN"), Bytes(image.begin(), image.begin() + 16383));
  v.start().key("Shift+F3").type("LONG.SCN").key("Enter").then([&] {
    EXPECT_EQ(v.page_rows(0, 200, 0), testing::decode_screen_file(image));
  });
  v.key("Shift+F3").type("SHORT.SCN").key("Enter").then([&] {
    EXPECT_TRUE(v.shows_box(32, "!! LOAD error !!"));
    EXPECT_TRUE(v.shows(22, 6, "This error normally results from an"));
  });
  v.key("Enter").then([&] { EXPECT_EQ(v.page_rows(0, 200, 0), testing::decode_screen_file(image)); });
  v.finish().run_to_exit();
}

TEST(screen_file, OverlayAddsDotsAndClearsNone) {
  FilesPc v;
  const Bytes image = screen_image(77);
  write_host_file(v.c("ADD.SCN"), image);
  const Bytes drawn = FilesPc::pattern_page();
  v.start().key("F4 Enter F8 Esc").then([&] { v.set_page(drawn); });
  v.key("Shift+F3").type("ADD.SCN").key("Enter").then([&] {
    const Bytes lines = testing::decode_screen_file(image);
    const Bytes page = v.page();
    for (int row = 0; row < 200; ++row)
      for (int b = 0; b < 80; ++b) {
        const size_t at = size_t(row * 120 + b);
        ASSERT_EQ(page[at], drawn[at] | lines[size_t(row * 80 + b)]) << row << "," << b;
      }
    EXPECT_TRUE(std::equal(page.begin() + 200 * 120, page.end(), drawn.begin() + 200 * 120));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
