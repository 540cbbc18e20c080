// SPDX-License-Identifier: MIT
#include "printer/dot_matrix.h"

#include <gtest/gtest.h>

#include "tests/printer/stream.h"

namespace printer {
namespace {

using testing::Bytes;
using testing::image;
using testing::KeptSheets;
using testing::text;
using testing::operator+;

// Feeds raw byte streams to a simulated dot-matrix printer and checks the sheets, strikes and
// counters that result. A KeptSheets passes the bytes to the printer and stores each sheet its
// callback receives. Strikes are read from the stored sheets, so finish() has to run first to
// bring out the last one, while head_y() and counts() are asked of the printer itself.
constexpr uint8_t ESC = 0x1B, LF = 0x0A, CR = 0x0D, FF = 0x0C;
// At 2160 units an inch the fractions used below come out whole (1/216 in is 10 units, 1/80 in is
// 27), so positions can be compared exactly.
constexpr int32_t INCH = UNITS_PER_INCH;

TEST(dot_matrix, LineSpacingByModel) {
  struct Case {
    const char* name;
    Model model;
    Bytes stream;
    int32_t feed;  // how far one LF moves the paper afterwards
  };
  const Case cases[] = {
      {"power-on: 1/6 in", Model::Epson960, {}, INCH / 6},
      {"Epson ESC 3 24: 24/216 in", Model::Epson1920, {ESC, '3', 24}, INCH / 9},
      {"Gemini ESC 3 16: 16/144 in, the same 1/9 in", Model::Gemini10x, {ESC, '3', 16}, INCH / 9},
      {"IBM ESC 3 1: 1/216 in", Model::Ibm, {ESC, '3', 1}, INCH / 216},
      {"Epson ESC A 8 at once", Model::Epson960, {ESC, 'A', 8}, INCH / 9},
      {"IBM ESC A 8 waits for ESC 2", Model::Ibm, {ESC, '3', 1, ESC, 'A', 8}, INCH / 216},
      {"IBM ESC A 8 then ESC 2", Model::Ibm, {ESC, 'A', 8, ESC, '2'}, INCH / 9},
      {"Epson ESC 2: 1/6 in", Model::Epson1920, {ESC, 'A', 8, ESC, '2'}, INCH / 6},
      {"ESC @ back to 1/6 in", Model::Gemini10x, {ESC, '3', 1, ESC, '@'}, INCH / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptSheets k(c.model);
    // The head starts at y 0, so after a single LF its position is the line spacing itself.
    k.feed(c.stream + Bytes{LF});
    EXPECT_EQ(k.printer.head_y(), c.feed);
  }
}

TEST(dot_matrix, BitImageModesPlaceColumnsAtTheirPitch) {
  struct Case {
    Bytes header;
    int32_t pitch;
  };
  const Case cases[] = {
      {{ESC, 'K'}, INCH / 60},          {{ESC, 'L'}, INCH / 120},         {{ESC, 'Y'}, INCH / 120},
      {{ESC, 'Z'}, INCH / 240},         {{ESC, '*', 0}, INCH / 60},       {{ESC, '*', 1}, INCH / 120},
      {{ESC, '*', 3}, INCH / 240},      {{ESC, '*', 4}, INCH / 80},       {{ESC, '*', 5}, INCH / 72},
      {{ESC, '*', 6}, INCH / 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.header[1]));
    KeptSheets k;
    // The LF puts the head at y 240, so the image must start there and not at the top. The count
    // is low byte first; the columns fire the top pin, none and the bottom pin, and the empty one
    // must still take up its pitch.
    k.feed(Bytes{ESC, '3', 24, LF} + c.header + Bytes{3, 0, 0x80, 0x00, 0x01} + Bytes{'-'});
    const auto sheets = k.finish();
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].strikes.size(), 2u) << "the image ends after its count";
    const std::vector<Dot> expected{{0, INCH / 9}, {2 * c.pitch, INCH / 9 + 7 * PIN_PITCH}};
    // A sheet holding just the image keeps the dots of '-' out of the comparison. For ESC K the
    // pitch is 36: dots at x 0 and 72, the character at 108.
    EXPECT_EQ(Sheet{{sheets[0].strikes[0]}}.dots(), expected);
    EXPECT_EQ(sheets[0].strikes[1].x, 3 * c.pitch) << "the character follows the image";
  }
}

TEST(dot_matrix, SheetsComeOutOnFormFeedAndAtTheBottom) {
  struct Case {
    const char* name;
    Bytes stream;
    size_t sheets;
    int32_t head_y;  // on the sheet in the printer at the end
    uint64_t form_feeds;  // sheets out at a form feed
  };
  Bytes eleven_inches{ESC, '3', 24};
  // 99 feeds of 240 units make 23760, exactly 11 in, so the head is back at y 0, on the next
  // sheet.
  for (int i = 0; i < 99; ++i) eleven_inches.push_back(LF);
  const Case cases[] = {
      {"nothing printed, nothing out", {}, 0, 0, 0},
      {"a form feed always ejects", {FF}, 1, 0, 1},
      {"a form feed's byte in an image is a column", Bytes{ESC, 'L', 1, 0, FF}, 1, 0, 0},
      {"text, then the end", text("A"), 1, 0, 0},
      {"99 feeds of 1/9 in fill the sheet", eleven_inches, 1, 0, 0},
      {"one feed more runs onto the next, which stays blank", eleven_inches + Bytes{LF}, 1, INCH / 9, 0},
      {"ink on the sheet the paper ran onto", eleven_inches + Bytes{LF} + text("A"), 2, INCH / 9, 0},
      {"paper moved, nothing printed", {LF}, 0, INCH / 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptSheets k;
    k.feed(c.stream);
    EXPECT_EQ(k.printer.head_y(), c.head_y);
    EXPECT_EQ(k.printer.counts().form_feeds, c.form_feeds);
    EXPECT_EQ(k.finish().size(), c.sheets);
  }
}

TEST(dot_matrix, EscapesItDoesNotKnowAreSkippedAndCounted) {
  KeptSheets k(Model::Gemini10x);
  // ESC "q" (unknown, no parameter), ESC "C" 66 (page length: one
  // parameter), ESC "*" 5 with two data bytes (a mode the Gemini lacks).
  k.feed(Bytes{ESC, 'q'} + text("A") + Bytes{ESC, 'C', 66} + text("B") +
         Bytes{ESC, '*', 5, 2, 0, 'x', 'y'} + text("C"));
  const auto sheets = k.finish();
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(sheets[0].strikes.size(), 3u) << "A, B and C, nothing of the escapes";
  EXPECT_EQ(k.printer.counts().skipped_escapes, 3u);
  EXPECT_EQ(sheets[0].strikes[2].x, 2 * CHAR_PITCH);
}

TEST(dot_matrix, NothingLandsBeyondTheEightInchLine) {
  KeptSheets k;
  Bytes wide(1000, 0xFF);  // 1000 columns at 120 an inch: 40 too many
  Bytes line(81, 'x');
  // The count 1000 goes out as 232, 3. The 40 columns past the line must still be consumed, or
  // they would be read as text; the 81st character is dropped, not wrapped.
  k.feed(image('L', wide) + Bytes{CR, LF} + line);
  const auto sheets = k.finish();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].strikes[0].columns.size(), 960u);
  EXPECT_EQ(k.printer.counts().dropped_columns, 40u);
  EXPECT_EQ(sheets[0].strikes.size(), 81u) << "the image and 80 characters";
  EXPECT_EQ(k.printer.counts().dropped_chars, 1u);
}

TEST(dot_matrix, CarriageReturnOverstrikesTheLine) {
  KeptSheets k;
  // No CR follows the second image, yet the third is expected at x 0: LF returns the head as well
  // as feeding.
  k.feed(image('L', {0x80}) + Bytes{CR} + image('L', {0x80}) + Bytes{LF} + image('L', {0x80}));
  const auto dots = k.finish().at(0).dots();
  // A dot struck twice stays in the list twice.
  const std::vector<Dot> expected{{0, 0}, {0, 0}, {0, INCH / 6}};
  EXPECT_EQ(dots, expected);
}

}  // namespace
}  // namespace printer

namespace printer {
namespace {

// Characters come out in the draft face: "H" is two full columns with a bar
// between, at 1/60 in, in a cell of 1/10 in.
TEST(dot_matrix, CharactersPrintInTheDraftFace) {
  testing::KeptSheets k;
  k.feed(testing::text(" H"));
  const auto sheets = k.finish();
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(sheets[0].strikes.size(), 1u) << "a blank prints nothing";
  const Strike& h = sheets[0].strikes[0];
  EXPECT_EQ(h.x, CHAR_PITCH);
  EXPECT_EQ(h.pitch, UNITS_PER_INCH / 60);
  // 0x80 is the top pin, so 0xFE is the upper seven pins and 0x10 the fourth. Five columns of 36
  // units take 180 of the cell's 216.
  EXPECT_EQ(h.columns, (std::vector<uint8_t>{0xFE, 0x10, 0x10, 0x10, 0xFE}));
}

}  // namespace
}  // namespace printer
