// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>

#include "pc/bios/video_font.h"
#include "tests/pc/bios_fixture.h"

namespace pc {
namespace {

// Drives int 10h and checks the result where a program or the card would see it: in CGA memory,
// the BIOS data area and the CRT controller's registers. The helpers wrap the calls the tests
// repeat; the arguments of call are the interrupt number, then AX, BX, CX and DX. Tests that set
// no mode rely on the machine starting in mode 3, 80-column text. They go from mode setting
// through characters, dots, the cursor and pages to teletype output and scrolling.
struct VideoBios : BiosFixture {
  void set_mode(uint8_t mode) { call(0x10, mode); }
  // Function 02h takes the page in BH, the row in DH and the column in DL.
  void set_cursor(int row, int column, uint8_t page = 0) {
    call(0x10, 0x0200, uint16_t(page << 8), 0, uint16_t((row << 8) | column));
  }
  // The cast to uint8_t keeps a character above 7Fh from being sign-extended over the function
  // number in AH. BL holds the colour, which matters in graphics modes.
  void teletype(const std::string& text) {
    for (char ch : text) call(0x10, uint16_t(0x0E00 | uint8_t(ch)), 0x0001);
  }
  // Collects the characters of one row of page 0, skipping the attributes, and cuts trailing
  // spaces. A blank row gives an empty string.
  std::string text_row(int row, int columns = 80) {
    std::string out;
    for (int c = 0; c < columns; ++c) out.push_back(char(video(cga_text_offset(c, row))));
    const auto end = out.find_last_not_of(' ');
    return out.substr(0, end == std::string::npos ? 0 : end + 1);
  }
  // The position is split over registers 0Eh (high) and 0Fh (low), and each must be selected
  // through the index port before its read. It counts cells, not bytes.
  uint16_t crtc_cursor() {
    machine.io().out8(CRTC_INDEX_PORT, 0x0E);
    const uint8_t high = machine.io().in8(CRTC_DATA_PORT);
    machine.io().out8(CRTC_INDEX_PORT, 0x0F);
    return uint16_t((high << 8) | machine.io().in8(CRTC_DATA_PORT));
  }
};

TEST_F(VideoBios, SetModeProgramsTheCardAndTheDataArea) {
  struct Case {
    uint8_t mode, columns;
    uint16_t page_length;
    uint8_t mode_register;
    uint16_t blank;
  } cases[] = {{0, 40, 0x0800, 0x2C, 0x0720}, {1, 40, 0x0800, 0x28, 0x0720},
               {2, 80, 0x1000, 0x2D, 0x0720}, {3, 80, 0x1000, 0x29, 0x0720},
               {4, 40, 0x4000, 0x2A, 0x0000}, {5, 40, 0x4000, 0x2E, 0x0000},
               {6, 80, 0x4000, 0x1E, 0x0000}};
  for (const Case& c : cases) {
    // Filling the memory with 55h and moving the cursor off home make sure that the values checked
    // below come from the mode change.
    mem.fill(uint32_t(CGA_SEGMENT) << 4, CGA_SIZE, 0x55);
    set_cursor(3, 4);
    set_mode(c.mode);
    EXPECT_EQ(bios8(BIOS_VIDEO_MODE), c.mode);
    EXPECT_EQ(bios16(BIOS_COLUMNS), c.columns);
    EXPECT_EQ(bios16(BIOS_PAGE_LENGTH), c.page_length);
    EXPECT_EQ(bios16(BIOS_CURSOR_POSITIONS), 0) << "cursor home";
    EXPECT_EQ(machine.cga().mode_register(), c.mode_register) << int(c.mode);
    // Text is cleared to spaces with attribute 07h, read as the word 0720h, and graphics to zero.
    // In text modes this word lies beyond page 0, so clearing the first page alone would fail.
    EXPECT_EQ(mem.read16((uint32_t(CGA_SEGMENT) << 4) + 0x1FFE), c.blank) << int(c.mode);
    const Registers r = call(0x10, 0x0F00);
    EXPECT_EQ(r.al(), c.mode);
    EXPECT_EQ(r.ah(), c.columns);
    EXPECT_EQ(r.bh(), 0);
  }
}

TEST_F(VideoBios, UnknownModeChangesNothing) {
  // Mode 6 goes first so that a fall back to the starting mode would be noticed too.
  set_mode(6);
  set_mode(7);
  EXPECT_EQ(bios8(BIOS_VIDEO_MODE), 6);
  EXPECT_EQ(machine.cga().mode_register(), 0x1E);
}

// Mode 3: the cell (column, row) is the byte pair at (row * 80 + column) * 2.
TEST_F(VideoBios, TextCharacterLandsInItsCell) {
  set_cursor(2, 5);
  call(0x10, 0x0941, 0x001E, 3);  // 'A', yellow on blue, three times
  for (int column = 5; column < 8; ++column) {
    EXPECT_EQ(video(cga_text_offset(column, 2)), 'A');
    EXPECT_EQ(video(cga_text_offset(column, 2) + 1), 0x1E);
  }
  EXPECT_EQ(video(cga_text_offset(8, 2)), ' ');
  // Function 09h left the cursor at column 5, so it is moved by hand to the second of the three
  // cells.
  set_cursor(2, 6);
  call(0x10, 0x0A42, 0x0000, 1);  // 'B', attribute kept
  EXPECT_EQ(video(cga_text_offset(6, 2)), 'B');
  EXPECT_EQ(video(cga_text_offset(6, 2) + 1), 0x1E);
  const Registers r = call(0x10, 0x0800);
  EXPECT_EQ(r.ax, 0x1E42);
  EXPECT_EQ(call(0x10, 0x0300).dx, 0x0206) << "09h and 0Ah leave the cursor";
}

// Mode 6: scan line y of a cell is at (y & 1) * 2000h + (y / 2) * 80 + column.
TEST_F(VideoBios, GraphicsCharacterLandsOnEvenAndOddLines) {
  set_mode(6);
  set_cursor(1, 3);
  call(0x10, 0x0941, 0x0001, 1);
  const Glyph& a = rom_font()['A'];
  for (int line = 0; line < 8; ++line) {
    const int y = 8 + line;
    EXPECT_EQ(video(uint32_t((y & 1) * 0x2000 + (y / 2) * 80 + 3)), a[size_t(line)]) << line;
  }
  EXPECT_EQ(call(0x10, 0x0800).al(), 'A') << "read back by matching the font";
  call(0x10, 0x0941, 0x0081, 1);  // exclusive or removes it again
  // This helper takes dots, not cells: column 3 starts at dot 24.
  for (int line = 0; line < 8; ++line) EXPECT_EQ(video(cga_graphics_offset(24, 8 + line)), 0);
}

TEST_F(VideoBios, FontIsInTheRomAndTheHighHalfFollowsVector1F) {
  for (int ch = 0; ch < ROM_GLYPHS; ++ch)
    for (int line = 0; line < 8; ++line)
      ASSERT_EQ(mem.read8(ROM_FONT_ADDRESS.linear() + uint32_t(ch * 8 + line)),
                rom_font()[size_t(ch)][size_t(line)]);
  set_mode(6);
  call(0x10, 0x09C8, 0x0001, 1);
  EXPECT_EQ(video(0), 0) << "no table at vector 1Fh: blank";
  // The table holds characters 80h and up, eight bytes each, so C8h starts 72 * 8 = 576 bytes in.
  // Only its top line is written.
  const FarPtr table{0x0000, 0x3000};
  mem.write8(table.linear() + (0xC8 - 0x80) * 8, 0xA5);
  cpu.set_vector(0x1F, table);
  call(0x10, 0x09C8, 0x0001, 1);
  EXPECT_EQ(video(0), 0xA5);
}

TEST_F(VideoBios, FourColourCharactersAndDots) {
  set_mode(4);
  // Every set font bit becomes the two-bit colour 10 and every clear bit becomes 00, so the halves
  // of 78h give 2Ah and 80h.
  call(0x10, 0x0949, 0x0002, 1);           // 'I' in colour 2: two bytes a line
  const uint8_t top = rom_font()['I'][0];  // 0111 1000
  EXPECT_EQ(top, 0x78);
  EXPECT_EQ(video(0), 0x2A) << "00 10 10 10";
  EXPECT_EQ(video(1), 0x80) << "10 00 00 00";
  call(0x10, 0x0C03, 0, 5, 3);  // dot (5, 3) colour 3, an odd line
  EXPECT_EQ(video(0x2000 + 80 + 1), 0x30);
  EXPECT_EQ(call(0x10, 0x0D00, 0, 5, 3).al(), 3);
}

TEST_F(VideoBios, DotsInModeSix) {
  set_mode(6);
  call(0x10, 0x0C01, 0, 9, 1);
  EXPECT_EQ(video(cga_graphics_offset(9, 1)), 0x40);
  EXPECT_EQ(call(0x10, 0x0D00, 0, 9, 1).al(), 1);
  call(0x10, 0x0C81, 0, 9, 1);
  EXPECT_EQ(video(cga_graphics_offset(9, 1)), 0x00) << "exclusive or";
  call(0x10, 0x0C01, 0, 640, 0);
  call(0x10, 0x0C01, 0, 0, 200);
  const auto screen = Cga::video(mem);
  EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](uint8_t b) { return b == 0; }))
      << "dots off the screen are ignored";
}

TEST_F(VideoBios, CursorUpdatesTheCrtControllerAndPages) {
  set_cursor(10, 20);
  EXPECT_EQ(crtc_cursor(), 10 * 80 + 20);
  EXPECT_EQ(call(0x10, 0x0300).dx, 0x0A14);
  set_cursor(1, 1, 2);
  EXPECT_EQ(crtc_cursor(), 10 * 80 + 20) << "another page's cursor is not shown";
  // Page 2 starts at byte 2000h, but the controller counts cells: 1000h, plus 80 + 1 for row 1,
  // column 1.
  call(0x10, 0x0502);
  EXPECT_EQ(bios8(BIOS_ACTIVE_PAGE), 2);
  EXPECT_EQ(bios16(BIOS_PAGE_START), 0x2000);
  EXPECT_EQ(crtc_cursor(), 0x1000 + 81);
  teletype("P");
  EXPECT_EQ(video(0x2000 + cga_text_offset(1, 1)), 'P') << "teletype writes on the active page";
  call(0x10, 0x0504);
  EXPECT_EQ(bios8(BIOS_ACTIVE_PAGE), 2) << "mode 3 has four pages";
  call(0x10, 0x0100, 0, 0x0B0C);
  machine.io().out8(CRTC_INDEX_PORT, 0x0A);
  EXPECT_EQ(machine.io().in8(CRTC_DATA_PORT), 0x0B);
  EXPECT_EQ(call(0x10, 0x0300).cx, 0x0B0C);
}

TEST_F(VideoBios, TeletypeMovesTheCursorLikeATerminal) {
  // A line feed keeps the column, a backspace moves without erasing and stops at column 0, and the
  // bell moves nothing. The 81st x wraps to row 1 and leaves the cursor at column 1.
  struct Case {
    std::string text;
    uint16_t cursor;  // row, column
    std::string row0;
  } cases[] = {
      {"abc", 0x0003, "abc"},
      {"abc\r", 0x0000, "abc"},
      {"abc\n", 0x0103, "abc"},
      {"abc\bX", 0x0003, "abX"},
      {"\b", 0x0000, ""},
      {"ab\a", 0x0002, "ab"},
      {std::string(81, 'x'), 0x0101, std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    set_mode(3);
    teletype(c.text);
    EXPECT_EQ(call(0x10, 0x0300).dx, c.cursor) << c.text;
    EXPECT_EQ(text_row(0), c.row0) << c.text;
  }
}

// At the bottom a line feed scrolls the screen up; the new row takes the
// attribute under the cursor, and the characters written keep theirs.
TEST_F(VideoBios, TeletypeScrollsAtTheBottom) {
  // The last line has no line end, so all 25 fit and nothing scrolls yet.
  for (int i = 0; i < 25; ++i) teletype("line " + std::to_string(i) + (i < 24 ? "\r\n" : ""));
  EXPECT_EQ(text_row(0), "line 0");
  EXPECT_EQ(text_row(24), "line 24");
  // Column 0 is coloured because the carriage return takes the cursor there before the line feed
  // scrolls. Column 5 is checked below to show that the whole new row takes the attribute.
  mem.write8((uint32_t(CGA_SEGMENT) << 4) + cga_text_offset(0, 24) + 1, 0x4F);
  teletype("\r\n");
  EXPECT_EQ(text_row(0), "line 1");
  EXPECT_EQ(text_row(23), "line 24");
  EXPECT_EQ(text_row(24), "");
  EXPECT_EQ(video(cga_text_offset(5, 24) + 1), 0x4F);
  EXPECT_EQ(call(0x10, 0x0300).dx, 0x1800);
  teletype("Z");
  EXPECT_EQ(video(cga_text_offset(0, 24) + 1), 0x4F) << "keeps the attribute";
}

TEST_F(VideoBios, TeletypeScrollsInGraphicsMode) {
  set_mode(6);
  set_cursor(24, 0);
  // The line feed on row 24 moves the picture up by eight scan lines, so the A ends up on row 23.
  teletype("A\r\n");
  EXPECT_EQ(video(cga_graphics_offset(0, 23 * 8)), rom_font()['A'][0]);
  EXPECT_EQ(video(cga_graphics_offset(0, 24 * 8)), 0);
}

TEST_F(VideoBios, ScrollMovesOnlyTheWindow) {
  struct Case {
    uint16_t ax;
    const char* rows[5];
  } cases[] = {
      {0x0601, {"aaaa", "acca", "adda", "a  a", "eeee"}},
      {0x0701, {"aaaa", "a  a", "abba", "acca", "eeee"}},
      {0x0600, {"aaaa", "a  a", "a  a", "a  a", "eeee"}},
      {0x0609, {"aaaa", "a  a", "a  a", "a  a", "eeee"}},
  };
  // The screen is not cleared between cases, and teletype keeps the attributes it finds. The
  // downward scroll therefore has to run before the cases that clear the window: it expects row 2
  // still to have 07h when it moves to row 3.
  for (const Case& c : cases) {
    const char* fill[5] = {"aaaa", "abba", "acca", "adda", "eeee"};
    for (int row = 0; row < 5; ++row) {
      set_cursor(row, 0);
      teletype(fill[row]);
    }
    // BH gives the attribute 70h for the blanked rows. The letters around the window must survive,
    // and a count of 0 or one above the window's height clears it.
    call(0x10, c.ax, 0x7000, 0x0101, 0x0302);  // rows 1..3, columns 1..2
    for (int row = 0; row < 5; ++row)
      EXPECT_EQ(text_row(row, 4), c.rows[row]) << std::hex << c.ax << " row " << row;
    EXPECT_EQ(video(cga_text_offset(1, 3) + 1), c.ax == 0x0701 ? 0x07 : 0x70);
  }
}

}  // namespace
}  // namespace pc
