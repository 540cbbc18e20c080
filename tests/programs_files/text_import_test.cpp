// SPDX-License-Identifier: MIT
// Text80 and Text120 files set onto the page from the Load File Options
// menu (F4, F1, Enter, then F6 or F7).

#include <gtest/gtest.h>

#include <set>

#include "programs/text/text_settings.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::write_host_file;

// A text file of blanks with 'M' as the first character of the records
// given.
Bytes text_file(size_t bytes, int record, std::initializer_list<int> marked) {
  Bytes file(bytes, ' ');
  for (int r : marked) file[size_t(r * record)] = 'M';
  return file;
}

// The baselines (12 + step k) whose line holds a dot in the first cell of
// the half starting at page x `x0`.
std::set<int> inked_baselines(const Bytes& page, int x0, int step) {
  std::set<int> found;
  for (int baseline = 12; baseline < PAGE_ROWS; baseline += step)
    for (int row = baseline - step + 1; row <= baseline && row < PAGE_ROWS; ++row)
      if (page[size_t(row * PAGE_ROW_BYTES + x0 / 8)] != 0) found.insert(baseline);
  return found;
}

constexpr const char* LOAD_MENU = "F4 F1 Enter";

TEST(text_import, DefaultFontShowsTheWarningsAndChangesNothing) {
  FilesPc v;
  write_host_file(v.c("A.T80"), text_file(5440, 40, {0}));
  v.start().key(LOAD_MENU).key("F6 Enter").then([&] {
    EXPECT_TRUE(v.shows(22, 6, "When doing a Text80 load, you must"));
    EXPECT_TRUE(v.shows(22, 7, "use an elective font 12 W * 10 H."));
    EXPECT_TRUE(v.shows(30, 9, "Key ENTER to resume"));
  });
  v.key("Enter").key(LOAD_MENU).key("F7 Enter").then([&] {
    EXPECT_TRUE(v.shows(22, 6, "When doing a Text120 load, you must"));
    EXPECT_TRUE(v.shows(22, 7, "use an elective font 8 W * 8 H."));
  });
  v.key("Enter").then([&] { EXPECT_TRUE(v.all_zero(v.page())); });
  v.finish().run_to_exit();
}

// 5440 bytes fill 68 lines a half; record 68 is the first line of the
// right half; the lines run on at 10 dots across the blocks.
TEST(text_import, Text80FillsBothHalves) {
  FilesPc v;
  write_host_file(v.c("FULL.T80"), text_file(5440, 40, {0, 16, 17, 49, 50, 67, 68, 135}));
  v.start().key("Shift+F5").type("F:TEXT1210.FNT").key("Enter");
  v.key(LOAD_MENU).key("F6 Enter").then([&] { EXPECT_TRUE(v.shows(33, 4, "Load Text80 file")); });
  v.type("FULL.T80").key("Enter").then([&] {
    const Bytes page = v.page();
    EXPECT_EQ(inked_baselines(page, 0, 10), (std::set<int>{12, 172, 182, 502, 512, 682}));
    EXPECT_EQ(inked_baselines(page, 480, 10), (std::set<int>{12, 682}));
    EXPECT_EQ(screen_window.window_row, 0);
    EXPECT_EQ(font_kind, ELECTED_MAP) << "the font kind of before the import";
  });
  v.finish().run_to_exit();
}

// Text120: 85 lines a half from baseline 12 to 684, no line drawn over
// another; records 85 and 171 have no line.
TEST(text_import, Text120GivesEveryBaselineOneRecord) {
  FilesPc v;
  write_host_file(v.c("FULL.120"), text_file(10320, 60, {0, 20, 21, 62, 63, 64, 84, 85, 86, 170, 171}));
  v.start().key("Shift+F5").type("F:TEXT0808.FNT").key("Enter");
  v.key(LOAD_MENU).key("F7 Enter").then([&] { EXPECT_TRUE(v.shows(32, 4, "Load Text120 file")); });
  v.type("FULL.120").key("Enter").then([&] {
    const Bytes page = v.page();
    EXPECT_EQ(inked_baselines(page, 0, 8), (std::set<int>{12, 172, 180, 508, 516, 524, 684}));
    EXPECT_EQ(inked_baselines(page, 480, 8), (std::set<int>{12, 684}));
  });
  v.finish().run_to_exit();
}

// A second import draws over the first; in Overlay both stay.
TEST(text_import, TwiceInOverlayKeepsBoth) {
  FilesPc v;
  Bytes second(5440, ' ');
  second[1] = 'W';
  write_host_file(v.c("ONE.T80"), text_file(5440, 40, {0}));
  write_host_file(v.c("TWO.T80"), second);
  Bytes first_page;
  v.start().key("Shift+F5").type("F:TEXT1210.FNT").key("Enter").then([&] {
    text_settings.map_write_mode = 1;
  });
  v.key(LOAD_MENU).key("F6 Enter").type("ONE.T80").key("Enter").then([&] { first_page = v.page(); });
  v.key(LOAD_MENU).key("Enter").type("TWO.T80").key("Enter").then([&] {
    const Bytes page = v.page();
    EXPECT_NE(page, first_page);
    for (size_t i = 0; i < page.size(); ++i) ASSERT_EQ(page[i] & first_page[i], first_page[i]) << i;
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
