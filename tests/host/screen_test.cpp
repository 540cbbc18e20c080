// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "host/screen/png_file.h"
#include "host/screen/screen_dots.h"
#include "host/testing/temp_folder.h"
#include "pc/bios/bios.h"
#include "pc/bios/video_font.h"
#include "pc/machine.h"

namespace host {
namespace {

// Checks the picture rendered from the emulated PC's CGA memory, and its copy in a PNG file. Each
// test sets a mode through BIOS interrupt 10h, which needs the BIOS that the constructor installs,
// then writes bytes straight into video memory and renders. Lit dots are counted by adding up the
// dot values, so a count is right only while a lit dot is stored as 1.
struct ScreenFixture : ::testing::Test {
  pc::Machine machine;
  ScreenFixture() { pc::install_bios(machine); }
  void set_mode(uint8_t mode) {
    machine.cpu().regs.ax = mode;
    machine.cpu().int_call(0x10);
  }
  void poke(uint32_t offset, uint8_t value) {
    machine.memory().write8(pc::CGA_SEGMENT * 16u + offset, value);
  }
  int lit() {
    const ScreenDots d = render_screen(machine);
    int n = 0;
    for (uint8_t v : d.dots) n += v;
    return n;
  }
};

TEST_F(ScreenFixture, GraphicsModeShowsEachBitAtItsLine) {
  set_mode(6);
  struct Case {
    int x, y;
  } cases[] = {{0, 0}, {639, 0}, {5, 1}, {638, 199}, {320, 100}};
  for (const Case& c : cases) {
    // Eight dots share a byte, the leftmost in the high bit: x = 5 gives 0x80 >> 5 = 0x04.
    poke(pc::cga_graphics_offset(c.x, c.y), uint8_t(0x80 >> (c.x & 7)));
    const ScreenDots d = render_screen(machine);
    EXPECT_TRUE(d.at(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(lit(), 1) << c.x << "," << c.y;
    // Cleared again, or the next case would count two lit dots.
    poke(pc::cga_graphics_offset(c.x, c.y), 0);
  }
}

TEST_F(ScreenFixture, TextCellsFollowTheAttribute) {
  set_mode(3);
  const auto& glyph = pc::rom_font()['A'];
  struct Case {
    uint8_t attribute;
    bool inverse;
  } cases[] = {{0x07, false}, {0x0F, false}, {0x70, true}};
  for (const Case& c : cases) {
    // The last cell, column 79 of row 24, has its top left dot at (79 * 8, 24 * 8) = (632, 192).
    poke(pc::cga_text_offset(79, 24), 'A');
    poke(pc::cga_text_offset(79, 24) + 1, c.attribute);
    const ScreenDots d = render_screen(machine);
    for (int line = 0; line < 8; ++line)
      for (int dx = 0; dx < 8; ++dx)
        ASSERT_EQ(d.at(632 + dx, 192 + line), bool((glyph[line] << dx) & 0x80) != c.inverse)
            << int(c.attribute);
  }
  // The 'A' is still in the cell; only its attribute changes.
  poke(pc::cga_text_offset(79, 24) + 1, 0x00);
  EXPECT_EQ(lit(), 0) << "black on black shows nothing";
}

// The text modes show the whole code page: the full block lights its cell,
// the half blocks half of it, the light shade a quarter.
TEST_F(ScreenFixture, TextModeShowsTheUpperCodePage) {
  set_mode(3);
  struct Case {
    uint8_t ch;
    int lit;
  } cases[] = {{0xDB, 64}, {0xDC, 32}, {0xDF, 32}, {0xB0, 16}, {0xFF, 0}};
  for (const Case& c : cases) {
    // Each character replaces the last in the same cell and the other cells are blank, so the
    // count is out of 8 x 8 = 64 dots.
    poke(pc::cga_text_offset(0, 0), c.ch);
    EXPECT_EQ(lit(), c.lit) << std::hex << int(c.ch);
  }
}

TEST_F(ScreenFixture, TheCursorIsDrawnOnlyWhenAsked) {
  set_mode(3);
  const ScreenDots plain = render_screen(machine);
  const ScreenDots with_cursor = render_screen(machine, RenderOptions{true});
  EXPECT_FALSE(plain == with_cursor);
  EXPECT_TRUE(with_cursor.at(0, 7)) << "the cursor sits at the bottom of cell (0, 0)";
}

TEST_F(ScreenFixture, PicturesRoundTripThroughPng) {
  set_mode(6);
  // i * 37 is cut to its low byte, 259 to 3 at offset 7, for an uneven pattern.
  for (uint32_t i = 0; i < pc::CGA_SIZE; i += 7) poke(i, uint8_t(i * 37));
  const ScreenDots before = render_screen(machine);
  testing::TempFolder folder;
  write_screen_png(folder.path() / "a.png", before);
  EXPECT_EQ(read_screen_png(folder.path() / "a.png"), before);
  EXPECT_THROW(read_screen_png(folder.path() / "missing.png"), PngError);
}

}  // namespace
}  // namespace host
