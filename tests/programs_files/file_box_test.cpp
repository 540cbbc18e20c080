// SPDX-License-Identifier: MIT
// The file box: scrolling the listing, typing and picking names; and the
// size column of MiniDOS's directory box.

#include <gtest/gtest.h>

#include <cstdio>

#include "programs/files/file_box.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::write_host_file;

// Names run from F00.PAG upward. Ten zero bytes are no valid page file, which is enough here
// because the files are only listed and picked, not loaded.
void make_files(FilesPc& v, int count) {
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.PAG", i);
    write_host_file(v.c(name), Bytes(10, 0));
  }
}

// Eight names are visible, so with 20 files the first visible one can be at most 20 - 8 = 12. PgDn
// goes 0, 8, then 12 instead of 16, and PgUp goes 12, 4, then 0 instead of -4.
TEST(file_box, PageKeysScrollByEightAndStopAtTheEnds) {
  FilesPc v;
  make_files(v, 20);
  v.start().key("Shift+F2");
  for (auto [key, first] : {std::pair{"PgDn", 8}, {"PgDn", 12}, {"PgDn", 12}, {"PgUp", 4}, {"PgUp", 0}, {"PgUp", 0}}) {
    // key and first are copied into the step because each pair lasts only for one pass of the
    // loop.
    v.key(key).then([&, key = key, first = first] {
      EXPECT_EQ(file_box.listing_first, first) << key;
      EXPECT_TRUE(v.shows(33, 6, DirectoryListing::name(first)));
      EXPECT_TRUE(v.shows(33, 13, DirectoryListing::name(first + 7)));
    });
  }
  v.key("Esc").finish().run_to_exit();
}

// One file fewer than the box has rows: the last start would be 7 - 8 = -1, and it must be held at
// 0.
TEST(file_box, SevenFilesDoNotScroll) {
  FilesPc v;
  make_files(v, 7);
  v.start().key("Shift+F2 PgDn").then([&] {
    EXPECT_EQ(file_box.listing_count, 7);
    EXPECT_EQ(file_box.listing_first, 0);
  });
  v.key("Esc").finish().run_to_exit();
}

// Lower case is stored upper case, a blank is refused, and the field holds
// 30 characters.
TEST(file_box, TypingRules) {
  FilesPc v;
  v.start().key("Shift+F2").type("a b").then([&] {
    EXPECT_EQ(file_path(), "AB");
    EXPECT_TRUE(v.shows(25, 17, "AB"));
  });
  // Two characters are already there, so 29 more would make 31. The last one is dropped, which
  // leaves AB and 28 times X.
  v.type(std::string(29, 'x')).then([&] {
    EXPECT_EQ(file_box.name_length, 30);
    EXPECT_EQ(file_path(), "AB" + std::string(28, 'X'));
  });
  v.key("Esc").finish().run_to_exit();
}

TEST(file_box, PickAfterTypingReplacesTheNameAndBackspaceGoesOnFromIt) {
  FilesPc v;
  make_files(v, 5);
  std::string third;
  // F3 picks the third visible row, index 2 while the list is not scrolled. The expected name is
  // read from the listing, so the test does not depend on the order of the files.
  v.start().key("Shift+F2").type("zz").key("F3").then([&] {
    third = DirectoryListing::name(2);
    EXPECT_EQ(file_path(), third);
    EXPECT_TRUE(v.shows(25, 17, third));
  });
  // The pick must set name_length as well as the text, or Backspace would cut at the length of the
  // typed ZZ.
  v.key("Backspace").then([&] {
    EXPECT_EQ(file_path(), third.substr(0, third.size() - 1));
    EXPECT_EQ(file_box.name_length, int(third.size()) - 1);
  });
  v.key("Esc").finish().run_to_exit();
}

// Each size fills six cells, right aligned. Bytes are shown up to 999999, then K up to 99999K
// (99999 * 1024 = 102398976), then M. Cutting off the fraction would give 976K, 97M and 4095M
// where 977K, 98M and 4096M are expected.
TEST(file_box, SizeCells) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "     0"},      {7, "     7"},         {1000, "  1000"},        {100000, "100000"},
      {999999, "999999"}, {1000000, "  977K"},   {102398976, "99999K"}, {102400001, "   98M"},
      {0xFFFFFFFF, " 4096M"},
  };
  for (const auto& [size, cells] : cases) EXPECT_EQ(size_cells(size), cells) << size;
}

TEST(file_box, DirectoryBoxShowsSizesAndDirectories) {
  FilesPc v;
  const std::pair<const char*, size_t> files[] = {
      {"K1.DAT", 1000}, {"K100.DAT", 100000}, {"SEVEN.DAT", 7}, {"EMPTY.DAT", 0}, {"BIG.DAT", 2000000}};
  for (const auto& [name, size] : files) write_host_file(v.c(name), Bytes(size, 1));
  std::filesystem::create_directory(v.c("SUB"));
  // Five files and one directory make six entries. Each row is looked up by its name, so their
  // order does not matter. The text of the sizes is pinned by SizeCells; this test adds that it
  // stands at column 44.
  v.start().key("Shift+F1").then([&] {
    ASSERT_EQ(file_box.listing_count, 6);
    for (int i = 0; i < file_box.listing_count; ++i) {
      const std::string name = DirectoryListing::name(i);
      EXPECT_TRUE(v.shows(29, 6 + i, name));
      if (name == "SUB") {
        EXPECT_TRUE(v.shows(44, 6 + i, "<DIR>"));
        continue;
      }
      for (const auto& [file, size] : files)
        if (name == file) {
          EXPECT_TRUE(v.shows(44, 6 + i, size_cells(uint32_t(size)))) << name;
        }
    }
    EXPECT_TRUE(v.shows(30, 16, "C:\\"));
  });
  v.key("Enter").finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
