// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "picture/png_reader.h"
#include "picture/png_writer.h"

namespace picture {
namespace {

namespace fs = std::filesystem;

// Writes small pictures with write_png and reads them back with read_png, comparing pixels, header
// and texts, then checks how both fail and what they do to the target file. The read helper
// gathers the reader's callbacks into one value for comparison. Each test works in its own
// temporary folder, where the fixture can also check that nothing but the expected files remains.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What one reading delivered. Both lists run row after row with one byte per pixel, so a 9 x 2
// picture gives 18 entries in each.
struct Read {
  PngHeader header;
  std::vector<uint8_t> grey;  // the grey of each pixel, alpha aside
  std::vector<uint8_t> alpha;
};

// The header callback has to run before the first row, because the row callback takes the width
// from it. Each pixel arrives as two bytes, grey then alpha. Errors from read_png pass through to
// the caller.
Read read(const fs::path& file) {
  Read r;
  PngReading reading;
  reading.header = [&](const PngHeader& h) { r.header = h; };
  reading.row = [&](int, const uint8_t* grey_alpha) {
    for (int x = 0; x < r.header.width; ++x) {
      r.grey.push_back(grey_alpha[2 * x]);
      r.alpha.push_back(grey_alpha[2 * x + 1]);
    }
  };
  read_png(file, PngLimits{}, reading);
  return r;
}

struct PngFixture : ::testing::Test {
  // Must be declared before file, whose initial value is built from its path.
  host::testing::TempFolder folder;
  fs::path file = folder.path() / "p.png";

  // Only the given names in the folder: no new file left beside them.
  void expect_only(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder.path())) found.push_back(e.path().filename());
    // A directory is listed in no fixed order, so the names are sorted, and callers must give
    // theirs sorted as well.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
  }
};

// A 9 x 2 picture: row 0 alternates dark and light, row 1 is all light.
PngFormat nine_by_two(PngPixels pixels) {
  PngFormat f;
  f.width = 9;
  f.height = 2;
  f.pixels = pixels;
  // Index 0 is white and index 1 black, so palette rows have the opposite bits of one-bit grey
  // rows.
  f.palette = {PngColour{255, 255, 255}, PngColour{0, 0, 0}};
  return f;
}

TEST_F(PngFixture, EveryKindOfRowReadsBackAsItsGreys) {
  struct Case {
    PngPixels pixels;
    std::vector<uint8_t> row0, row1;  // as PNG stores them
    int depth;
    bool colour, palette;
  };
  // Nine one-bit pixels need two bytes, with the ninth in the top bit of the second. Grey 55h 00h
  // is 0101 0101 0, dark first; the palette needs AAh 80h for the same picture.
  const std::vector<Case> cases{
      {PngPixels::Grey1, {0x55, 0x00}, {0xFF, 0x80}, 1, false, false},
      {PngPixels::Palette1, {0xAA, 0x80}, {0x00, 0x00}, 1, true, true},
      {PngPixels::Grey8, {0, 255, 0, 255, 0, 255, 0, 255, 0}, std::vector<uint8_t>(9, 255), 8,
       false, false},
      {PngPixels::Rgb8,
       {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255,
        255, 255, 0, 0, 0},
       std::vector<uint8_t>(27, 255), 8, true, false},
  };
  const std::vector<uint8_t> expected{0,   255, 0,   255, 0,   255, 0,   255, 0,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.pixels));
    const PngFormat format = nine_by_two(c.pixels);
    // Checked before writing because the callback copies the whole stored row into the writer's
    // buffer, and a different size would overrun it or leave part unset.
    ASSERT_EQ(png_row_bytes(format), c.row0.size());
    write_png(file, format, [&](int y, uint8_t* row) {
      std::copy(y == 0 ? c.row0.begin() : c.row1.begin(), y == 0 ? c.row0.end() : c.row1.end(), row);
    });
    const Read r = read(file);
    EXPECT_EQ(r.header.width, 9);
    EXPECT_EQ(r.header.height, 2);
    EXPECT_EQ(r.header.bit_depth, c.depth);
    EXPECT_EQ(r.header.colour, c.colour);
    EXPECT_EQ(r.header.palette, c.palette);
    EXPECT_FALSE(r.header.alpha);
    EXPECT_EQ(r.grey, expected);
    // Pictures stored without alpha read back as fully opaque.
    EXPECT_EQ(r.alpha, std::vector<uint8_t>(18, 255));
  }
  // The same file has been written four times by now, and none of the writes may leave another
  // file beside it.
  expect_only({"p.png"});
}

TEST_F(PngFixture, TextsAndTheSizeGoInAndComeBack) {
  PngFormat format = nine_by_two(PngPixels::Grey8);
  // The second text is empty but still has to come back as an entry, which the count of two
  // checks.
  format.texts = {{"Vellomatic icon rectangle", "1 2 3 4"}, {"Comment", ""}};
  format.pixels_per_metre_x = 4724;  // 120 an inch
  // Half the horizontal figure, about 60 an inch, so swapped directions would be noticed.
  format.pixels_per_metre_y = 2362;
  write_png(file, format, [](int, uint8_t* row) { std::fill_n(row, 9, 0); });
  const Read r = read(file);
  ASSERT_EQ(r.header.texts.size(), 2u);
  EXPECT_EQ(r.header.texts[0].key, "Vellomatic icon rectangle");
  EXPECT_EQ(r.header.texts[0].text, "1 2 3 4");
  EXPECT_EQ(r.header.pixels_per_metre_x, 4724u);
  EXPECT_EQ(r.header.pixels_per_metre_y, 2362u);
}

TEST_F(PngFixture, AFailedWriteSaysWhyAndLeavesTheOldFile) {
  { std::ofstream(file) << "old"; }
  PngFormat bad = nine_by_two(PngPixels::Grey8);
  bad.width = 0;  // libpng refuses a picture without pixels
  try {
    write_png(file, bad, [](int, uint8_t*) {});
    FAIL() << "no error";
  } catch (const PngError& e) {
    const std::string what = e.what();
    // A search from the end that is limited to position 0 can match only at the start, so the
    // message must begin with these words.
    EXPECT_EQ(what.rfind("cannot write " + file.string() + ": ", 0), 0u) << what;
    EXPECT_NE(what.find("IHDR"), std::string::npos) << "libpng's words: " << what;
  }
  EXPECT_EQ(contents(file), "old");
  expect_only({"p.png"});
  // A missing folder has to end in the same kind of error.
  EXPECT_THROW(write_png(folder.path() / "no" / "p.png", nine_by_two(PngPixels::Grey8),
                         [](int, uint8_t*) {}),
               PngError);
}

TEST_F(PngFixture, ANewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn) {
  // The umask is fixed so that the expected mode does not depend on who runs the test: 0666
  // without 022 is 0644. It belongs to the whole process and is put back at the end.
  const mode_t mask = ::umask(022);
  const PngFormat format = nine_by_two(PngPixels::Grey8);
  const auto rows = [](int, uint8_t* row) { std::fill_n(row, 9, 0); };
  const auto mode = [](const fs::path& f) { return fs::status(f).permissions() & fs::perms::all; };
  write_png(file, format, rows);
  EXPECT_EQ(mode(file), fs::perms(0644));
  // 0640 differs from what a new file would get, so the second write shows whether the old mode is
  // kept.
  fs::permissions(file, fs::perms(0640));
  write_png(file, format, rows);
  EXPECT_EQ(mode(file), fs::perms(0640));
  ::umask(mask);
}

TEST_F(PngFixture, APipeIsWrittenIntoAndStaysAPipe) {
  const fs::path pipe = folder.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The reading end is opened first, since opening a pipe to write waits for a reader. O_NONBLOCK
  // lets this open return without a writer. Both ends are in one thread, so the picture has to fit
  // in the pipe's buffer, as this tiny one does.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  write_png(pipe, nine_by_two(PngPixels::Grey8), [](int, uint8_t* row) { std::fill_n(row, 9, 0); });
  char signature[8] = {};
  EXPECT_EQ(::read(reader, signature, 8), 8);
  // The first byte of the signature is not a letter; the name follows in bytes 1 to 3.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  ::close(reader);
  // Putting a finished file in place of the pipe would leave a regular file here.
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(PngFixture, BadFilesAreRefusedWithTheirReason) {
  PngFormat format = nine_by_two(PngPixels::Grey8);
  write_png(file, format, [](int, uint8_t* row) { std::fill_n(row, 9, 0); });
  const std::string good = contents(file);
  struct Case {
    std::string name, bytes;
    PngReadError::Problem problem;
    std::string words;
  };
  // The first 33 bytes are the 8-byte signature and the 25-byte IHDR chunk. After them comes only
  // the head of a tEXt chunk that claims nearly 2 GB of data.
  std::string long_chunk = good.substr(0, 33) + std::string("\x7F\xFF\xFF\xF0tEXt", 8);
  const std::vector<Case> cases{
      {"text", "hello, world", PngReadError::Problem::NotPng, "not a PNG picture"},
      {"cut short", good.substr(0, good.size() / 2), PngReadError::Problem::Damaged, "ends early"},
      {"a chunk past the end", long_chunk, PngReadError::Problem::Damaged,
       "a chunk runs past the end of the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(file, std::ios::binary) << c.bytes; }
    try {
      read(file);
      ADD_FAILURE() << "read";
    } catch (const PngReadError& e) {
      EXPECT_EQ(e.problem(), c.problem);
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

TEST_F(PngFixture, APictureLargerThanTheLimitIsRefusedBeforeItsRows) {
  PngFormat format = nine_by_two(PngPixels::Grey8);
  write_png(file, format, [](int, uint8_t* row) { std::fill_n(row, 9, 0); });
  bool rows = false;
  PngReading reading;
  reading.row = [&](int, const uint8_t*) { rows = true; };
  try {
    // The picture has 9 * 2 = 18 pixels, one more than the 17 allowed.
    read_png(file, PngLimits{17, 1024}, reading);
    FAIL() << "read";
  } catch (const PngReadError& e) {
    EXPECT_EQ(e.problem(), PngReadError::Problem::TooLarge);
    // The error carries the picture's size, so a caller can report it although no row was read.
    EXPECT_EQ(e.width(), 9);
    EXPECT_EQ(e.height(), 2);
  }
  EXPECT_FALSE(rows);
}

}  // namespace
}  // namespace picture
