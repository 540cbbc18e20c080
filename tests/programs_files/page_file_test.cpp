// SPDX-License-Identifier: MIT
// Page files saved and loaded with the direct keys Shift/F6 and Shift/F2.

#include <gtest/gtest.h>

#include "programs/files/disk_state.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::read_host_file;
using testing::write_host_file;

// One map byte for each block of 30 page bytes: 2784 * 30 = 83520, the whole page. The two
// signature bytes follow the map, so the blocks start at 2786.
constexpr size_t MAP = 2784;

// Builds a file byte by byte, so that a test can also make a broken one. map_bytes may be shorter
// than MAP, the rest staying 0, but must not be longer. signature needs at least two characters.
// blocks is appended unchecked and may disagree with the map.
Bytes page_file(const Bytes& map_bytes, const Bytes& blocks, const char* signature = "VX") {
  Bytes file(MAP, 0);
  std::copy(map_bytes.begin(), map_bytes.end(), file.begin());
  file.push_back(uint8_t(signature[0]));
  file.push_back(uint8_t(signature[1]));
  file.insert(file.end(), blocks.begin(), blocks.end());
  return file;
}

TEST(page_file, EmptyPageIsTheMapAndTheSignature) {
  FilesPc v;
  // The name is typed in lower case, and the file is looked up in upper case, as the file box
  // stores it.
  v.start().key("Shift+F6").type("empty.pag").key("Enter").then([&] {
    const Bytes file = read_host_file(v.c("EMPTY.PAG"));
    ASSERT_EQ(file.size(), 2786u);
    EXPECT_TRUE(std::all_of(file.begin(), file.begin() + MAP, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(file[MAP], 'V');
    EXPECT_EQ(file[MAP + 1], 'X');
  });
  v.finish().run_to_exit();
}

TEST(page_file, ABlockWithOneDotIsStoredWhole) {
  FilesPc v;
  v.start().then([&] { v.set_page_byte(5, 33, 0x10); });
  v.key("Shift+F6").type("DOT.PAG").key("Enter").then([&] {
    const Bytes file = read_host_file(v.c("DOT.PAG"));
    ASSERT_EQ(file.size(), 2786u + 30u);
    // Row 5, byte 33 is page byte 5 * 120 + 33 = 633, which is byte 3 of block 21. One dot there
    // makes the program store all 30 bytes of that block and mark only map byte 21 with 10.
    const size_t block = (5 * 120 + 33) / 30;
    for (size_t i = 0; i < MAP; ++i) EXPECT_EQ(file[i], i == block ? 10 : 0) << i;
    Bytes stored(file.begin() + 2786, file.end());
    Bytes expected(30, 0);
    expected[(5 * 120 + 33) % 30] = 0x10;
    EXPECT_EQ(stored, expected);
  });
  v.finish().run_to_exit();
}

// Every block holds a dot: the whole page is stored, and it comes back dot
// for dot after the page was erased.
TEST(page_file, FullPageRoundTrip) {
  FilesPc v;
  const Bytes drawn = FilesPc::pattern_page();
  v.start().then([&] { v.set_page(drawn); });
  v.key("Shift+F6").type("FULL.PAG").key("Enter").then([&] {
    const Bytes file = read_host_file(v.c("FULL.PAG"));
    // 2784 map bytes, 2 signature bytes and 83520 page bytes make 86306.
    EXPECT_EQ(file.size(), 86306u);
    // Decoded by the tests' own reader, so that an error made alike in saving and loading cannot
    // hide in the round trip.
    EXPECT_EQ(testing::decode_page_file(file), drawn);
    // Page and screen are both cleared, so that what is seen after the load can only come from the
    // file.
    erase_page();
    page_to_screen();
  });
  v.key("Shift+F2").type("FULL.PAG").key("Enter").then([&] {
    EXPECT_EQ(v.page(), drawn);
    EXPECT_EQ(v.page_rows(0, WINDOW_ROWS, 0), v.window_lines(0, WINDOW_ROWS)) << "the window shows the page";
    EXPECT_EQ(v.screen_save_lines(), v.window_lines(0, WINDOW_ROWS)) << "the UNDO copy is the new window";
  });
  v.finish().run_to_exit();
}

// A load replaces the whole page, also under OVERLAY; a map byte other than
// 0 and 10 marks an empty block; a file that ends early loads what is there
// without a message.
TEST(page_file, LoadClearsThePageAndReadsOnlyBlocksMarkedTen) {
  FilesPc v;
  Bytes blocks(30, 0xAA);
  blocks.insert(blocks.end(), 30, 0xBB);
  blocks.insert(blocks.end(), 10, 0xCC);  // block 4 is cut short
  // Blocks 2, 4 and 5, counted from 0, are marked with 10. The bytes 1 and 0xFF must take no data,
  // or everything after them would shift.
  write_host_file(v.c("ODD.PAG"), page_file({1, 0xFF, 10, 0, 10, 10}, blocks));
  v.start().key("F4 Enter F8 Esc").then([&] {
    EXPECT_EQ(disk_state.overlay_mode, OVERLAY);
    // No byte of the page is 0 before the load, so any byte that is not cleared shows up.
    v.set_page(Bytes(PAGE_BYTES, 0x55));
  });
  v.key("Shift+F2").type("ODD.PAG").key("Enter").then([&] {
    // Block n starts at page byte n * 30, which gives 60, 120 and 150. Only 10 bytes are left for
    // the last block, and its other 20 stay 0.
    Bytes expected(PAGE_BYTES, 0);
    std::fill_n(expected.begin() + 60, 30, 0xAA);
    std::fill_n(expected.begin() + 120, 30, 0xBB);
    std::fill_n(expected.begin() + 150, 10, 0xCC);
    EXPECT_EQ(v.page(), expected);
    EXPECT_FALSE(v.shows_box(32, "!! LOAD error !!"));
  });
  v.finish().run_to_exit();
}

TEST(page_file, WithoutTheSignatureTheKindBoxShowsAndThePageStays) {
  FilesPc v;
  const Bytes drawn = FilesPc::pattern_page();
  // The map and the block are in order and only the second signature letter differs. The other
  // file, at 100 bytes, ends before the signature is reached.
  write_host_file(v.c("WRONG.PAG"), page_file({10}, Bytes(30, 1), "VY"));
  write_host_file(v.c("SHORT.PAG"), Bytes(100, 0));
  v.start().then([&] { v.set_page(drawn); });
  for (const char* name : {"WRONG.PAG", "SHORT.PAG"}) {
    v.key("Shift+F2").type(name).key("Enter").then([&] {
      EXPECT_TRUE(v.shows_box(32, "!! LOAD error !!"));
      EXPECT_TRUE(v.shows(22, 6, "The kind of file you are attempting to"));
      EXPECT_TRUE(v.shows(22, 8, "load operation that you've selected."));
    });
    // The drawn page must survive, so the signature has to be checked before the page is cleared.
    v.key("Esc Space Enter").then([&] {
      EXPECT_FALSE(v.shows_box(32, "!! LOAD error !!"));
      EXPECT_EQ(v.page(), drawn);
    });
  }
  v.finish().run_to_exit();
}

TEST(page_file, MissingFileShowsTheLoadBox) {
  FilesPc v;
  // The title is the same as for a wrong kind of file, so only the text from row 6 on tells the
  // two boxes apart.
  v.start().key("Shift+F2").type("NONE.PAG").key("Enter").then([&] {
    EXPECT_TRUE(v.shows_box(32, "!! LOAD error !!"));
    EXPECT_TRUE(v.shows(22, 6, "This error normally results from an"));
    EXPECT_TRUE(v.shows(22, 7, "incorrectly entered file.  Verify"));
    EXPECT_TRUE(v.shows(22, 8, "drive, path and filename/extender."));
    EXPECT_TRUE(v.shows(30, 10, "Key ENTER to resume"));
  });
  v.key("Enter").finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
