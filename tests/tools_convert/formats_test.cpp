// SPDX-License-Identifier: MIT
// The program's three picture files, read and written byte for byte.
#include <gtest/gtest.h>

#include "tests/tools_convert/icon_bytes.h"
#include "tools/convert/errors.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/page_file.h"
#include "tools/convert/screen_file.h"

namespace convert {
namespace {

// Checks the page, screen and icon formats on byte vectors in memory, in both directions: the
// writers must put given dots at exact offsets, and the readers must restore the picture or throw
// FileError. A page is a map of 2784 bytes, one for each run of 240 dots, then two signature
// bytes, then 30 bytes for each run that is present. A screen is two banks of 8192 bytes, and an
// icon is an 18-byte header followed by its rows.
TEST(PageFile, AnEmptyPageIsTheMapAndTheSignature) {
  const std::vector<uint8_t> file = write_page_file(Bitmap(PAGE_WIDTH, PAGE_HEIGHT));
  ASSERT_EQ(file.size(), 2786u);
  EXPECT_TRUE(std::all_of(file.begin(), file.begin() + 2784, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(file[2784], 'V');
  EXPECT_EQ(file[2785], 'X');
}

TEST(PageFile, OneDotStoresItsWholeBlockInBlockOrder) {
  Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
  // A row has four blocks of 240 dots, so this dot is in block 695 * 4 + 3. It is set first, yet
  // its block must be stored second.
  page.set(959, 695);  // the last dot: block 2783
  page.set(240, 0);    // block 1
  const std::vector<uint8_t> file = write_page_file(page);
  ASSERT_EQ(file.size(), 2786u + 60);
  EXPECT_EQ(file[1], BLOCK_PRESENT);
  EXPECT_EQ(file[2783], BLOCK_PRESENT);
  EXPECT_EQ(file[2786], 0x80);          // block 1 starts with dot 240
  EXPECT_EQ(file[2786 + 30 + 29], 0x01);  // block 2783 ends with dot 959
  EXPECT_EQ(read_page_file(file), page);
}

TEST(PageFile, AFullPageStoresEveryBlock) {
  Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
  std::fill(page.bytes.begin(), page.bytes.end(), 0x5A);
  const std::vector<uint8_t> file = write_page_file(page);
  EXPECT_EQ(file.size(), 86306u);
  EXPECT_EQ(read_page_file(file), page);
}

TEST(PageFile, AMapByteOtherThanTenIsAnEmptyBlockWithNoBytes) {
  std::vector<uint8_t> file(2786, 0);
  file[2784] = 'V', file[2785] = 'X';
  file[0] = 1;  // not 10: empty, nothing read for it
  file[5] = BLOCK_PRESENT;
  // These 30 bytes belong to block 5, which fills page bytes 5 * 30 = 150 to 179. If block 0 took
  // bytes too, they would land at 0 instead.
  file.insert(file.end(), 30, 0xFF);
  const Bitmap page = read_page_file(file);
  EXPECT_EQ(page.bytes[0], 0);
  EXPECT_EQ(page.bytes[150], 0xFF);
  EXPECT_EQ(page.bytes[179], 0xFF);
  EXPECT_EQ(page.bytes[180], 0);
}

TEST(PageFile, RefusesAFileWithoutSignatureOrWithMissingBlocks) {
  std::vector<uint8_t> file(2786, 0);
  EXPECT_THROW(read_page_file(file), FileError);  // no "VX"
  file[2784] = 'V', file[2785] = 'X';
  file[7] = BLOCK_PRESENT;
  file.insert(file.end(), 29, 0xFF);  // one byte short of its block
  try {
    read_page_file(file);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "the page file is cut short: it holds 0 of its 1 blocks");
  }
  EXPECT_THROW(read_page_file(std::vector<uint8_t>(100, 0)), FileError);
}

TEST(ScreenFile, EvenLinesFirstThenOddLinesAtEightKilobytes) {
  Bitmap screen(SCREEN_WIDTH, SCREEN_HEIGHT);
  screen.set(0, 0);
  screen.set(8, 1);
  screen.set(639, 199);
  const std::vector<uint8_t> file = write_screen_file(screen);
  ASSERT_EQ(file.size(), 16384u);
  EXPECT_EQ(file[0], 0x80);
  EXPECT_EQ(file[8192 + 1], 0x80);
  EXPECT_EQ(file[8192 + 99 * 80 + 79], 0x01);
  // A bank uses 100 * 80 = 8000 of its 8192 bytes. Three dots in three different bytes leave all
  // others zero, the 192 spare bytes of each bank included.
  EXPECT_EQ(std::count(file.begin(), file.end(), 0), 16384 - 3);  // fillers zero
  EXPECT_EQ(read_screen_file(file), screen);
}

TEST(ScreenFile, APictureSavedFromMemoryWithAHeaderReadsFromItsLast16384Bytes) {
  Bitmap screen(SCREEN_WIDTH, SCREEN_HEIGHT);
  screen.set(3, 0);
  std::vector<uint8_t> file = write_screen_file(screen);
  file.insert(file.begin(), {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40});
  ASSERT_EQ(file.size(), 16391u);
  EXPECT_EQ(read_screen_file(file), screen);
}

TEST(ScreenFile, RefusesLengthsTheProgramCannotUseWhole) {
  // 16383 is one byte short of a picture and 16513 one past the longest file taken, 16512.
  for (std::size_t size : {0u, 16383u, 16513u, 20000u})
    EXPECT_THROW(read_screen_file(std::vector<uint8_t>(size, 0)), FileError) << size;
  EXPECT_NO_THROW(read_screen_file(std::vector<uint8_t>(16512, 0)));
}

// row_bytes is the length of all the row data, not of one row.
std::vector<uint8_t> icon_bytes(std::array<int16_t, 8> words, uint16_t magic, std::size_t row_bytes) {
  return testing::icon_file_bytes(words, magic, std::vector<uint8_t>(row_bytes, 0xC3));
}

TEST(IconFile, TheRectangleTheMagicWordThenTheRows) {
  // The width of 20 grows to 24, three whole bytes, so right is 8 + 24 = 32 and bottom is 16 + 3 =
  // 19.
  IconFile icon{icon_rect_at(8, 16, 20, 3), Bitmap(24, 3)};
  icon.rows.set(0, 0);
  icon.rows.set(23, 2);
  const std::vector<uint8_t> file = write_icon_file(icon);
  // Words are stored low byte first, so 0xE1, 0x10 is 0x10E1, the 4321 that the reader looks for.
  const std::vector<uint8_t> header = {8, 0, 32, 0, 8, 0, 32, 0, 16, 0, 16, 0, 19, 0, 19, 0, 0xE1, 0x10};
  ASSERT_EQ(file.size(), 18u + 9);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
  EXPECT_EQ(file[18], 0x80);
  EXPECT_EQ(file[26], 0x01);
  const IconFile back = read_icon_file(file);
  EXPECT_EQ(back.rect, icon.rect);
  EXPECT_EQ(back.rows, icon.rows);
}

TEST(IconFile, AWidthThatIsNoMultipleOfEightTruncatesAndExtraBytesAreIgnored) {
  // 20 - 3 is 17 dots, which hold two whole bytes, so a row is 16 dots wide. Two rows use 4 bytes
  // and the other 5 are left over.
  const IconFile icon = read_icon_file(icon_bytes({3, 20, 3, 20, 0, 0, 2, 2}, 4321, 2 * 2 + 5));
  EXPECT_EQ(icon.rows.width, 16);
  EXPECT_EQ(icon.rows.height, 2);
}

TEST(IconFile, Refusals) {
  // The cut short case needs 2 bytes for each of 4 rows; 7 bytes fill 3 of them.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
  } cases[] = {
      {"no magic", icon_bytes({0, 8, 0, 8, 0, 0, 1, 1}, 1234, 1), "not an icon file (no 4321 after the rectangle)"},
      {"too short for a header", std::vector<uint8_t>(17, 0), "not an icon file (no 4321 after the rectangle)"},
      {"off the screen", icon_bytes({0, 648, 0, 648, 0, 0, 1, 1}, 4321, 81),
       "the icon's rectangle (0,0)-(648,1) is not on the screen"},
      {"upside down", icon_bytes({0, 8, 0, 8, 10, 10, 2, 2}, 4321, 8),
       "the icon's rectangle (0,10)-(8,2) is not on the screen"},
      {"no rows", icon_bytes({0, 8, 0, 8, 5, 5, 5, 5}, 4321, 0),
       "the icon is empty: its rectangle (0,5)-(8,5) holds no dot"},
      {"cut short", icon_bytes({0, 16, 0, 16, 0, 0, 4, 4}, 4321, 7),
       "the icon file is cut short: it holds 3 of its 4 rows"},
  };
  for (const auto& c : cases) {
    try {
      read_icon_file(c.file);
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.name;
    } catch (const FileError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

// The converter writes only rectangles that the program loads whole and
// keeps as written.
TEST(IconFile, OnlyRectanglesTheProgramKeepsAreWritten) {
  const struct {
    std::array<int16_t, 8> words;
    bool written;
  } cases[] = {
      {{0, 8, 0, 8, 0, 0, 1, 1}, true},          {{568, 639, 568, 639, 100, 100, 187, 187}, true},
      {{576, 640, 576, 640, 0, 0, 10, 10}, false},  // the load cuts it to 632
      {{0, 8, 0, 8, 100, 100, 188, 188}, false},    // the load cuts it to 180
      {{8, 16, 0, 16, 0, 0, 10, 10}, false},        // a shadow that is not its edge
      {{8, 16, 8, 16, 0, 0, 10, 12}, false},
      {{0, 7, 0, 7, 0, 0, 10, 10}, false},          // no whole byte
      {{-8, 8, -8, 8, 0, 0, 10, 10}, false},
  };
  for (const auto& c : cases) {
    const IconRect rect{c.words};
    // The bitmap is shaped to match the rectangle, so a refusal is due to the rectangle. From 568
    // to 639 is 71 dots, which gives 8 whole bytes and a bitmap 64 dots wide.
    const IconFile icon{rect, Bitmap(rect.row_bytes() > 0 ? rect.row_bytes() * 8 : 0, std::max(0, rect.rows()))};
    EXPECT_EQ(loads_whole(rect), c.written) << icon_rect_text(rect);
    if (c.written)
      EXPECT_NO_THROW(write_icon_file(icon)) << icon_rect_text(rect);
    else
      EXPECT_THROW(write_icon_file(icon), FileError) << icon_rect_text(rect);
  }
}

TEST(IconFile, TheRectangleTravelsAsText) {
  const IconRect rect{{8, 328, 8, 328, 8, 8, 108, 107}};
  EXPECT_EQ(icon_rect_text(rect), "8 328 8 328 8 8 108 107");
  EXPECT_EQ(parse_icon_rect("8 328 8 328 8 8 108 107"), rect);
  // Eight numbers are needed, each within 16 bits: 99999 is past the 32767 that a word can hold.
  for (const char* bad : {"", "1 2 3", "1 2 3 4 5 6 7 8 9", "1 2 3 4 5 6 7 99999", "a b c d e f g h"})
    EXPECT_FALSE(parse_icon_rect(bad)) << bad;
}

}  // namespace
}  // namespace convert
