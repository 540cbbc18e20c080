// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "gk/raster/bitmap_desc.h"
#include "gk/text/font_format.h"
#include "gk/text/text.h"
#include "tools/fontc/font_job.h"

namespace {

namespace fs = std::filesystem;
using gk::text::FontKind;

// Checks the font files in the source tree against the list they are built from. A fixture reads
// the list and lays out a small one-bit bitmap in PC memory; the tests load a font beside it, draw
// characters with the text code and measure the dots left behind. A font must be loaded before it
// is drawn, and the bitmap cleared before each measured character. The last test needs no PC
// memory: it builds the whole list into a temporary folder and compares bytes. The folder is found
// through VELLO_SOURCE_DIR, or from the current directory when that is not set.
fs::path fonts_dir() {
  const char* root = std::getenv("VELLO_SOURCE_DIR");
  return fs::path(root ? root : ".") / "fonts";
}

// A file that cannot be opened gives an empty vector, not an error, so callers have to check for
// that where it matters.
std::vector<uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The header's bytes are signed: F8 reads as -8, not 248. An image too short to hold the byte
// throws from at() instead of being read past its end.
int signed_byte(const std::vector<uint8_t>& image, size_t at) { return int8_t(image.at(at)); }

// Every shipped font loaded into PC memory beside a 200 x 100 bitmap.
struct ShippedFonts : ::testing::Test {
  static constexpr int WIDTH = 200, ROWS = 100;
  // Offset first, then segment: the descriptor is at linear 0x10000 and the font at 0x30000. The
  // dots lie between them at 0x20000.
  static constexpr pc::FarPtr DESC{0x0000, 0x1000};
  static constexpr pc::FarPtr FONT{0x0000, 0x3000};
  std::unique_ptr<pc::Memory> memory = std::make_unique<pc::Memory>();
  std::vector<fontc::FontJob> jobs = fontc::read_font_list((fonts_dir() / "fonts.list").string());

  ShippedFonts() {
    gk::BitmapDescWords d{};
    d.bytes_per_row = WIDTH / 8;
    d.width = WIDTH;
    d.rows = ROWS;
    d.bits_per_dot = 1;
    d.planes = 1;
    // The same place as linear 0x10100, where the loop below writes the far pointers of the rows.
    // The two must be changed together.
    d.row_table_offset = 0x100;
    d.row_table_segment = 0x1000;
    memory->write_record(DESC.linear(), d);
    for (int y = 0; y < ROWS; ++y)
      memory->write_far(0x10100 + uint32_t(y) * 4, pc::FarPtr{uint16_t(y * WIDTH / 8), 0x2000});
  }

  // Clears 64K first, so that nothing of a longer font loaded earlier remains behind a shorter
  // one. The bytes are also returned, for tests that parse the image on the host.
  std::vector<uint8_t> load(const std::string& name) {
    auto image = read_file(fonts_dir() / name);
    memory->fill(FONT.linear(), 0x10000, 0);
    std::copy(image.begin(), image.end(), memory->span(FONT, uint32_t(image.size())).begin());
    return image;
  }
  // Wipes just the 25 x 100 = 2500 bytes of dots, leaving the descriptor, the row table and the
  // loaded font in place.
  void clear() { memory->fill(0x20000, WIDTH / 8 * ROWS, 0); }

  // The rectangle of the dots set, or an empty one.
  gk::ClipRect ink(gk::Surface& s) {
    // Starts inside out, so the first dot found sets all four edges; with no dot it stays that way
    // and counts as empty. The edges are inclusive: a lone dot at (5, 7) gives 5, 7, 5, 7.
    gk::ClipRect r{WIDTH, ROWS, -1, -1};
    for (int y = 0; y < ROWS; ++y)
      for (int x = 0; x < WIDTH; ++x)
        if (s.get(x, y))
          r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
    return r;
  }
};

TEST_F(ShippedFonts, EveryFontLoadsAndFitsItsSlot) {
  // Without a lower bound an empty list would pass, as the loop would have nothing to check.
  ASSERT_GE(jobs.size(), 3u);
  for (const auto& job : jobs) {
    const auto image = load(job.output);
    ASSERT_FALSE(image.empty()) << job.output << " is missing";
    EXPECT_LE(image.size(), fontc::slot_info(job.slot).size) << job.output;
    // The file's ending, the slot in the list and the kind recognised from the bytes in memory
    // must all agree.
    const bool stroked = job.output.ends_with(".VEC");
    EXPECT_EQ(stroked, job.slot == fontc::Slot::Stroked) << job.output;
    EXPECT_EQ(gk::text::font_kind(*memory, FONT), stroked ? FontKind::Stroked : FontKind::Bitmapped)
        << job.output;
  }
}

TEST_F(ShippedFonts, HeaderBytesHoldTheCellAsTheProgramReadsThem) {
  for (const auto& job : jobs) {
    if (job.slot == fontc::Slot::Stroked) continue;
    const auto image = load(job.output);
    const auto font = gk::text::BitmapFont::parse(image);
    ASSERT_TRUE(font) << job.output;
    EXPECT_EQ(signed_byte(image, 86), font->metrics().cell_width) << job.output;
    EXPECT_EQ(signed_byte(image, 88), font->metrics().cell_height) << job.output;
    EXPECT_EQ(signed_byte(image, 92), font->metrics().ascent) << job.output;
    EXPECT_EQ(signed_byte(image, 94), font->metrics().descent) << job.output;
    EXPECT_EQ(signed_byte(image, 88), signed_byte(image, 92) + signed_byte(image, 94)) << job.output;
    // The pen moves by byte 86 when spacing is fixed.
    gk::Surface s(*memory, DESC);
    gk::text::TextState st;
    st.font = FONT;
    EXPECT_EQ(gk::text::draw_char(s, gk::ClipRect{}, st, 0, 50, 'n').dx, signed_byte(image, 86))
        << job.output;
  }
}

TEST_F(ShippedFonts, TheFontsTheProgramNeedsHaveTheirCells) {
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {{"SYSTEM08.FNT", 8, 8}, {"TEXT1210.FNT", 12, 10}, {"TEXT0808.FNT", 8, 8}};
  for (const Case& c : cases) {
    const auto image = load(c.name);
    EXPECT_EQ(signed_byte(image, 86), c.width) << c.name;
    EXPECT_EQ(signed_byte(image, 88), c.height) << c.name;
  }
  const auto elected = load("A1210.FNT");
  const std::pair<int, int> cell{signed_byte(elected, 86), signed_byte(elected, 88)};
  // Pairs are compared, so a font that shares only the width or only the height with a program's
  // cell is still different enough.
  EXPECT_NE(cell, std::make_pair(12, 10)) << "the Text80 import must warn with the default font";
  EXPECT_NE(cell, std::make_pair(8, 8)) << "the Text120 import must warn with the default font";
  const auto display = load("DISPLAY.FNT");
  EXPECT_TRUE(signed_byte(display, 86) > 32 || signed_byte(display, 88) > 32) << "a large font";
}

TEST_F(ShippedFonts, EveryGlyphDrawsInsideItsCellOrAdvance) {
  for (const auto& job : jobs) {
    if (job.slot == fontc::Slot::Stroked) continue;
    const auto image = load(job.output);
    const auto m = gk::text::BitmapFont::parse(image)->metrics();
    gk::Surface s(*memory, DESC);
    gk::text::TextState st;
    st.font = FONT;
    st.face = gk::text::FACE_PROPORTIONAL;
    // A font counts as fixed when every character from 32 to 126 advances by the cell width even
    // with proportional spacing on. One that differs settles it, and the && then skips the
    // remaining draws.
    bool fixed = true;
    for (int c = 32; c <= 126; ++c)
      fixed = fixed && gk::text::draw_char(s, gk::ClipRect{}, st, 0, 0, uint8_t(c)).dx == m.cell_width;
    if (fixed) st.face = 0;
    // Far enough from the bitmap's edges that dots straying left of the pen or above the cell
    // still show up, instead of being clipped away.
    const int x = 40, y = 60;
    for (int c = 32; c <= 126; ++c) {
      clear();
      const int dx = gk::text::draw_char(s, s.bounds(), st, x, y, uint8_t(c)).dx;
      const gk::ClipRect r = ink(s);
      if (c == ' ') {
        EXPECT_TRUE(r.empty()) << job.output << " space";
        continue;
      }
      // Stops the test here, because the edges of an empty rectangle would make the checks below
      // meaningless.
      ASSERT_FALSE(r.empty()) << job.output << " has no glyph for " << char(c);
      EXPECT_GE(r.left, x) << job.output << " " << char(c);
      EXPECT_LT(r.right, x + (fixed ? m.cell_width : dx)) << job.output << " " << char(c);
      // The pen's row is the last row of the ascent. With an ascent of 8 and a descent of 2, y =
      // 60 allows rows 53 to 62, which is ten rows.
      EXPECT_GE(r.top, y - m.ascent + 1) << job.output << " " << char(c);
      EXPECT_LE(r.bottom, y + m.descent) << job.output << " " << char(c);
    }
  }
}

TEST_F(ShippedFonts, EveryStrokedGlyphDraws) {
  for (const auto& job : jobs) {
    if (job.slot != fontc::Slot::Stroked) continue;
    load(job.output);
    gk::Surface s(*memory, DESC);
    gk::text::TextState st;
    st.font = FONT;
    st.face = gk::text::FACE_PROPORTIONAL;
    st.char_width = 24;
    st.char_height = 16;
    // Starts after the space, which has no strokes and would fail the ink check.
    for (int c = 33; c <= 126; ++c) {
      clear();
      const int dx = gk::text::draw_char(s, s.bounds(), st, 40, 60, uint8_t(c)).dx;
      EXPECT_FALSE(ink(s).empty()) << job.output << " has no strokes for " << char(c);
      EXPECT_GT(dx, 0) << job.output << " " << char(c);
    }
  }
}

TEST(FontRebuild, ReproducesTheShippedFilesByteForByte) {
  const fs::path out = fs::temp_directory_path() / ("vello-fonts-" + std::to_string(::getpid()));
  fs::create_directories(out);
  const auto written = fontc::build_font_list((fonts_dir() / "fonts.list").string(), out.string());
  // A build that wrote nothing would otherwise pass, since only the files it reports are compared.
  EXPECT_FALSE(written.empty());
  for (const auto& file : written) {
    const fs::path name = fs::path(file).filename();
    // A shipped file that is missing reads as empty and so differs from its rebuild. A mismatch
    // does not end the loop, so each file is compared and the folder is still removed.
    EXPECT_EQ(read_file(file), read_file(fonts_dir() / name)) << name << " differs from its rebuild";
  }
  fs::remove_all(out);
}

}  // namespace
