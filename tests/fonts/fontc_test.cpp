// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <array>
#include <cstdlib>
#include <fstream>

#include "gk/text/font_format.h"
#include "tools/fontc/build_font.h"
#include "tools/fontc/font_job.h"

namespace fontc {
namespace {

namespace fs = std::filesystem;

// Writes `text` to a file of its own in a temporary folder.
struct SourceFiles : ::testing::Test {
  // The process number keeps test programs running side by side out of each other's folder. Tests
  // within one process reuse the same path, each making it anew and removing it at the end.
  fs::path dir = fs::temp_directory_path() / ("vello-fontc-" + std::to_string(::getpid()));
  SourceFiles() { fs::create_directories(dir); }
  ~SourceFiles() override { fs::remove_all(dir); }
  // The unnamed stream is closed at the end of its statement, so the text is on disk before the
  // path is returned. A second write under the same name replaces the first, which the tables of
  // cases below rely on.
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
};

// 'A': 3 x 2 dots, one right of the pen, its lower row under the baseline.
// 'B': 2 x 3 dots on the baseline. Encoded as Unicode; U+00E9 is a dot.
constexpr const char* BDF = R"(STARTFONT 2.1
FONT test
CHARSET_REGISTRY "ISO10646"
FONT_ASCENT 3
FONT_DESCENT 1
CHARS 3
STARTCHAR A
ENCODING 65
DWIDTH 5 0
BBX 3 2 1 -1
BITMAP
E0
A0
ENDCHAR
STARTCHAR B
ENCODING 66
DWIDTH 3 0
BBX 2 3 0 0
BITMAP
C0
40
C0
ENDCHAR
STARTCHAR eacute
ENCODING 233
DWIDTH 2 0
BBX 1 1 0 2
BITMAP
80
ENDCHAR
ENDFONT
)";

// One string per cell row, top row first, with '#' for a set dot. The caller chooses the width,
// which may go past the glyph's advance: 'B' advances 3 but is read 5 wide, and the columns beyond
// it must come back blank.
std::vector<std::string> rows_of(const gk::text::BitmapFont& f, uint8_t c, int width) {
  const auto g = f.glyph(c);
  std::vector<std::string> out;
  for (int r = 0; r < f.metrics().cell_height; ++r) {
    std::string line;
    for (int col = 0; col < width; ++col) line += g.dot(col, r) ? '#' : '.';
    out.push_back(line);
  }
  return out;
}

TEST_F(SourceFiles, BdfGlyphsLandInTheCell) {
  BuildOptions o;
  // Leaves the eacute glyph out, so the mean advance is that of A and B alone: (5 + 3) / 2 = 4.
  o.first = 'A', o.last = 'B';
  const auto image = build_bitmap_font(read_bdf(write("t.bdf", BDF)), o);
  const auto f = gk::text::BitmapFont::parse(image);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->metrics().ascent, 3);
  EXPECT_EQ(f->metrics().descent, 1);
  EXPECT_EQ(f->metrics().cell_width, 4) << "the mean advance of a proportional font";
  // With an ascent of 3 the baseline lies under row 2. The box of 'A' starts at -1, so its two
  // bitmap rows fall on rows 2 and 3; E0 is 111 in its top bits and, moved one dot right by the
  // box, gives ".###.".
  EXPECT_EQ(rows_of(*f, 'A', 5), (std::vector<std::string>{".....", ".....", ".###.", ".#.#."}));
  EXPECT_EQ(rows_of(*f, 'B', 5), (std::vector<std::string>{"##...", ".#...", "##...", "....."}));
  EXPECT_EQ(f->glyph('A').advance, 5);
  EXPECT_EQ(f->glyph('B').advance, 3);
}

TEST_F(SourceFiles, OptionsChooseAndWidenGlyphs) {
  const auto source = read_bdf(write("t.bdf", BDF));
  BuildOptions o;
  o.first = 'B', o.last = 'B';
  o.double_width = true;
  const auto wide = build_bitmap_font(source, o);  // the views below look into it
  auto f = gk::text::BitmapFont::parse(wide);
  // Each dot becomes two side by side: C0 gives "##" and then "####", 40 gives ".#" and then
  // "..##". The advance doubles with them, from 3 to the cell width of 6.
  EXPECT_EQ(rows_of(*f, 'B', 5), (std::vector<std::string>{"####.", "..##.", "####.", "....."}));
  EXPECT_EQ(f->metrics().cell_width, 6);

  // Starts again from the defaults, so that double width does not carry over into the code page
  // case.
  o = BuildOptions{};
  o.first = 130, o.last = 130;  // e acute in code page 437
  o.cp437 = true;
  const auto accented = build_bitmap_font(source, o);
  f = gk::text::BitmapFont::parse(accented);
  // Code 130 has to be looked up as U+00E9, which is ENCODING 233 in the source. Its single dot
  // sits 2 above the baseline, and with an ascent of 3 that is row 0.
  EXPECT_TRUE(f->glyph(130).dot(0, 0));
}

TEST_F(SourceFiles, SheetMistakesNameTheirLine) {
  const std::string head = "cell 2 2\nascent 2\ndescent 0\n";
  struct Case {
    std::string text, message;
  } cases[] = {
      {head + "char 65\n##\n#\n", ":6: a row of the cell width"},
      {head + "char 65\n#x\n##\n", ":5: rows hold only"},
      {"char 65\n##\n##\n", ":1: cell, ascent and descent"},
      {"cell 2 2\nascent 2\ndescent 1\nchar 65\n", "ascent + descent"},
      {head + "char 65\n##\n##\nchar 65\n##\n##\n", ":7: char 65 appears twice"},
      {head + "char 300\n", "outside 0..255"},
      {"bogus 1\n", ":1: unknown line"},
      {head, "no glyphs"},
  };
  for (const Case& c : cases) {
    try {
      read_sheet(write("t.sheet", c.text));
      // Reached only when the reader took the bad sheet. It records a failure without leaving the
      // test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << " lacks " << c.message;
    }
  }
}

TEST_F(SourceFiles, HersheyStrokesBecomeBaselinePoints) {
  // Glyph 0 is a space; glyph 1 two strokes, the second running on over a
  // second line: pairs are letters less 'R', " R" lifts the pen.
  const std::string jhf = "    1  1JZ\n    2  6JZRFR[ RNQ\nVQ\n";
  BuildOptions o;
  // The glyphs are handed out in file order from the first code on: glyph 0 becomes the space and
  // glyph 1 the '!'.
  o.first = ' ', o.last = '!';
  std::vector<uint8_t> image;
  try {
    image = build_stroked_font(read_jhf(write("t.jhf", jhf)), o);
  } catch (const FontError& e) {
    FAIL() << e.what();
  }
  const auto f = gk::text::StrokedFont::parse(image);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->metrics().ascent, 21);
  EXPECT_EQ(f->metrics().cell_height, 28);
  // The pair JZ holds the left and right edges: J is 8 before R and Z is 8 after it, so the width
  // is 16.
  EXPECT_EQ(f->glyph(' ').advance, 16);
  std::vector<std::array<int, 4>> segments;
  f->glyph('!').for_each_stroke(
      [&](gk::text::StrokePoint a, gk::text::StrokePoint b) { segments.push_back({a.x, a.y, b.x, b.y}); },
      [](gk::text::StrokePoint) {});
  // Points move right by 8, so the left edge is at 0, and up by 9, so the baseline is at 0. RF is
  // (0, -12) and becomes (8, -21); R[ is (0, 9) and becomes (8, 0). After the pen lift, NQ and VQ
  // give (4, -10) and (12, -10), with no segment joining the two strokes.
  EXPECT_EQ(segments, (std::vector<std::array<int, 4>>{{8, -21, 8, 0}, {4, -10, 12, -10}}));
}

TEST_F(SourceFiles, FontsThatDoNotFitTheirSlotAreRefused) {
  const char* source = std::getenv("VELLO_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "VELLO_SOURCE_DIR names the source tree (ctest sets it)";
  const std::string big = (fs::path(source) / "tests/fonts/data/big.sheet").string();
  FontJob job = parse_job({"default", "sheet", big, "--range", "0-99"});
  // The words given to parse_job hold no output name, unlike a line of the font list, so it is set
  // here; the error text quotes it.
  job.output = "BIG.FNT";
  try {
    run_job(job);
    ADD_FAILURE() << "a 3296-byte font went into the default slot";
  } catch (const FontError& e) {
    EXPECT_STREQ(e.what(), "BIG.FNT is 3296 bytes, more than the 2656 bytes of the default font slot");
  }
  // Only the slot changes, so this shows that the refusal came from the slot's size and not from
  // the font.
  job.slot = Slot::Elected;
  EXPECT_EQ(run_job(job).size(), 3296u) << "the elected slot holds it";
}

TEST_F(SourceFiles, FontListMistakesNameTheirLine) {
  struct Case {
    std::string line, message;
  } cases[] = {
      {"X.FNT bogus sheet a.sheet", ":2: unknown slot: bogus"},
      {"X.FNT default pcx a.pcx", ":2: unknown format: pcx"},
      {"X.VEC stroked sheet a.sheet", ":2: hershey sources, and only they"},
      {"X.FNT default sheet a.sheet --range 5", ":2: range is A-B"},
      {"X.FNT default sheet a.sheet --name \"open", ":2: unclosed quote"},
      {"X.FNT default sheet a.sheet --frobnicate", ":2: unknown option"},
  };
  for (const Case& c : cases) {
    try {
      read_font_list(write("fonts.list", "# fonts\n" + c.line + "\n"));
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << " lacks " << c.message;
    }
  }
}

}  // namespace
}  // namespace fontc
