// SPDX-License-Identifier: MIT
#include "pc/bios/video_screen.h"

#include <cstring>

namespace pc {

namespace {
// Maps character cells and dots to byte addresses in CGA memory and reads, writes or moves what is
// there. Text cells go through text_address, glyphs and dots through line_address; both wrap the
// offset but do not check coordinates against the screen. Scrolling copies and fills whole rows,
// as blocks where unwrapped finds the bytes contiguous.
constexpr uint32_t VIDEO_BASE = uint32_t(CGA_SEGMENT) << 4;
// Masking works as a wrap only because the size is a power of two.
constexpr uint32_t VIDEO_MASK = CGA_SIZE - 1;
constexpr uint8_t XOR_BIT = 0x80;
constexpr uint8_t BLANK = ' ';
}  // namespace

// With 80 columns and page start 1000h, column 2 of row 1 is at offset 1000h + 82 * 2 = 10A4h.
uint32_t VideoScreen::text_address(int column, int row) const {
  const uint32_t offset = uint32_t(page_start_ + (row * mode_.columns + column) * 2);
  return VIDEO_BASE + (offset & VIDEO_MASK);
}

uint32_t VideoScreen::line_address(int y, int byte) const {
  const uint32_t offset = uint32_t((y & 1) * 0x2000 + (y >> 1) * 80 + byte);
  return VIDEO_BASE + (offset & VIDEO_MASK);
}

uint8_t VideoScreen::read_char(int column, int row) const {
  return memory_.read8(text_address(column, row));
}

uint8_t VideoScreen::read_attribute(int column, int row) const {
  return memory_.read8(text_address(column, row) + 1);
}

void VideoScreen::write_char(int column, int row, uint8_t ch) {
  memory_.write8(text_address(column, row), ch);
}

void VideoScreen::write_attribute(int column, int row, uint8_t attribute) {
  memory_.write8(text_address(column, row) + 1, attribute);
}

// In the four-colour modes each dot of the glyph becomes two bits of the
// colour, so one glyph line fills two bytes.
static uint16_t widen(uint8_t bits, uint8_t colour) {
  uint16_t out = 0;
  // Bits A0h in colour 3 give CC00h; the mask keeps the exclusive-or flag out of the dots.
  for (int i = 7; i >= 0; --i) out = uint16_t((out << 2) | (((bits >> i) & 1) ? (colour & 3) : 0));
  return out;
}

void VideoScreen::draw_glyph(int column, int row, const Glyph& glyph, uint8_t colour) {
  const bool combine = (colour & XOR_BIT) != 0;
  const int cell = mode_.cell_bytes();
  for (int line = 0; line < CHAR_LINES; ++line) {
    const int y = row * CHAR_LINES + line;
    // With one byte per cell the glyph line is used as it is, and only bit 7 of the colour
    // matters.
    const uint16_t bits = cell == 1 ? glyph[size_t(line)] : widen(glyph[size_t(line)], colour);
    for (int b = 0; b < cell; ++b) {
      const uint32_t at = line_address(y, column * cell + b);
      // The high byte goes to the left: for two bytes the shifts are 8, then 0.
      const uint8_t value = uint8_t(bits >> (8 * (cell - 1 - b)));
      memory_.write8(at, combine ? uint8_t(memory_.read8(at) ^ value) : value);
    }
  }
}

Glyph VideoScreen::read_glyph(int column, int row) const {
  Glyph glyph{};
  for (int line = 0; line < CHAR_LINES; ++line) {
    const int y = row * CHAR_LINES + line;
    uint8_t bits = 0;
    for (int x = 0; x < 8; ++x) bits = uint8_t((bits << 1) | (read_dot(column * 8 + x, y) ? 1 : 0));
    glyph[size_t(line)] = bits;
  }
  return glyph;
}

// Graphics modes only, since zero bits per pixel would divide by zero. At two bits, x = 5 falls in
// byte 1 with shift 4 and mask 30h.
void VideoScreen::write_dot(int x, int y, uint8_t colour) {
  const int bpp = mode_.bits_per_pixel;
  const int per_byte = 8 / bpp;
  const uint32_t at = line_address(y, x / per_byte);
  const int shift = (per_byte - 1 - x % per_byte) * bpp;
  const uint8_t mask = uint8_t(((1 << bpp) - 1) << shift);
  // The mask also drops bit 7 of the colour, so it selects the combining without being drawn.
  const uint8_t value = uint8_t((colour << shift) & mask);
  const uint8_t old = memory_.read8(at);
  memory_.write8(at, (colour & XOR_BIT) ? uint8_t(old ^ value) : uint8_t((old & ~mask) | value));
}

uint8_t VideoScreen::read_dot(int x, int y) const {
  const int bpp = mode_.bits_per_pixel;
  const int per_byte = 8 / bpp;
  const int shift = (per_byte - 1 - x % per_byte) * bpp;
  return uint8_t((memory_.read8(line_address(y, x / per_byte)) >> shift) & ((1 << bpp) - 1));
}

uint8_t* VideoScreen::unwrapped(uint32_t address, int count) {
  const uint32_t offset = address - VIDEO_BASE;
  // A run may end exactly at the end of memory: 16 bytes at offset 3FF0h pass, 17 do not.
  if (count <= 0 || offset + uint32_t(count) > CGA_SIZE) return nullptr;
  return memory_.span(address, uint32_t(count)).data();
}

// A row of cells (or a scan line of them) that does not wrap around the end
// of video memory moves as one block; one that wraps goes byte by byte.
void VideoScreen::copy_bytes(uint32_t to, uint32_t from, int count) {
  uint8_t* const out = unwrapped(to, count);
  const uint8_t* const in = unwrapped(from, count);
  if (out && in) {
    std::memmove(out, in, size_t(count));
    return;
  }
  // Each byte's offset is masked on its own, so a run passing 3FFFh goes on at 0.
  const uint32_t to_offset = to - VIDEO_BASE, from_offset = from - VIDEO_BASE;
  for (int i = 0; i < count; ++i)
    memory_.write8(VIDEO_BASE + ((to_offset + uint32_t(i)) & VIDEO_MASK),
                   memory_.read8(VIDEO_BASE + ((from_offset + uint32_t(i)) & VIDEO_MASK)));
}

void VideoScreen::copy_row(const CellWindow& w, int to, int from) {
  if (mode_.is_text()) {
    copy_bytes(text_address(w.left, to), text_address(w.left, from), (w.right - w.left + 1) * 2);
    return;
  }
  const int cell = mode_.cell_bytes();
  // Neighbouring scan lines lie in different halves of memory, so a row moves line by line.
  for (int line = 0; line < CHAR_LINES; ++line)
    copy_bytes(line_address(to * CHAR_LINES + line, w.left * cell),
               line_address(from * CHAR_LINES + line, w.left * cell), (w.right - w.left + 1) * cell);
}

void VideoScreen::fill_row(const CellWindow& w, int row, uint8_t fill) {
  if (mode_.is_text()) {
    for (int c = w.left; c <= w.right; ++c)
      memory_.write16(text_address(c, row), uint16_t(BLANK | (fill << 8)));
    return;
  }
  const int cell = mode_.cell_bytes();
  const int count = (w.right - w.left + 1) * cell;
  for (int line = 0; line < CHAR_LINES; ++line) {
    const uint32_t at = line_address(row * CHAR_LINES + line, w.left * cell);
    if (uint8_t* bytes = unwrapped(at, count)) {
      std::memset(bytes, fill, size_t(count));
      continue;
    }
    for (int b = w.left * cell; b < (w.right + 1) * cell; ++b)
      memory_.write8(line_address(row * CHAR_LINES + line, b), fill);
  }
}

void VideoScreen::scroll(const CellWindow& w, int lines, uint8_t fill, bool up) {
  const int height = w.bottom - w.top + 1;
  if (lines <= 0 || lines > height) lines = height;
  // Rows are copied starting from the edge they move towards, so each is read before it is
  // overwritten. Scrolling rows 0..4 up by 2 copies 2 to 0, 3 to 1 and 4 to 2, then fills 4 and 3.
  for (int i = 0; i < height - lines; ++i) {
    if (up) {
      copy_row(w, w.top + i, w.top + i + lines);
    } else {
      copy_row(w, w.bottom - i, w.bottom - i - lines);
    }
  }
  for (int i = 0; i < lines; ++i) fill_row(w, up ? w.bottom - i : w.top + i, fill);
}

}  // namespace pc
