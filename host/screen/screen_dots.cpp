// SPDX-License-Identifier: MIT
#include "host/screen/screen_dots.h"

#include <array>
#include <cstring>

#include "pc/bios/video_font.h"
#include "pc/devices/cga_font.h"
#include "pc/machine.h"

namespace host {
namespace {

constexpr uint8_t MODE_TEXT_80 = 0x01;
constexpr uint8_t MODE_GRAPHICS = 0x02;
constexpr uint8_t MODE_ENABLE = 0x08;
constexpr uint8_t MODE_640 = 0x10;
constexpr uint8_t MODE_BLINK = 0x20;
constexpr uint8_t CURSOR_OFF = 0x20;
constexpr int CRTC_CURSOR_START = 0x0A;
constexpr int CRTC_CURSOR_END = 0x0B;
constexpr int CRTC_START_HIGH = 0x0C;
constexpr int CRTC_START_LOW = 0x0D;
// Wraps an address by masking, which holds only while CGA_SIZE is a power of two.
constexpr uint32_t VIDEO_MASK = pc::CGA_SIZE - 1;
constexpr int TEXT_ROWS = 25;
constexpr int CELL = 8;

using Video = std::span<const uint8_t>;

// Eight bits (the top one leftmost) as eight dots of 0 or 1 in memory order
// (the leftmost dot in the lowest byte of the little-endian word).
constexpr uint64_t ALL_ONES = 0x0101010101010101;
// For example, 0x81 becomes 0x0100000000000001: the top bit lands in the lowest byte, the bottom
// bit in the highest.
constexpr std::array<uint64_t, 256> spread_bits() {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits)
    for (int i = 0; i < 8; ++i) table[size_t(bits)] |= uint64_t((bits >> (7 - i)) & 1) << (8 * i);
  return table;
}
constexpr std::array<uint64_t, 256> SPREAD = spread_bits();

// A byte a time: eight dots, the top bit leftmost.
void render_640(Video video, ScreenDots& out) {
  for (int y = 0; y < ScreenDots::HEIGHT; ++y) {
    uint8_t* dots = &out.dots[size_t(y) * ScreenDots::WIDTH];
    for (int x = 0; x < ScreenDots::WIDTH; x += 8) {
      // The table entry already holds the dots in memory order, so one copy fills all eight. This
      // relies on a little-endian host.
      std::memcpy(dots + x, &SPREAD[video[pc::cga_graphics_offset(x, y)]], 8);
    }
  }
}

// 320 pixels of two bits, shown two dots wide.
void render_320(Video video, ScreenDots& out) {
  for (int y = 0; y < ScreenDots::HEIGHT; ++y)
    for (int p = 0; p < ScreenDots::WIDTH / 2; ++p) {
      // The offset is asked for in 640-dot coordinates, hence p * 2. A byte holds four pixels, the
      // first in its top two bits: p = 5 is the second of its byte and is shifted down by 4.
      const uint8_t byte = video[pc::cga_graphics_offset(p * 2, y)];
      const bool lit = ((byte >> (6 - 2 * (p & 3))) & 3) != 0;
      out.set(2 * p, y, lit);
      out.set(2 * p + 1, y, lit);
    }
}

class TextRenderer {
 public:
  // The mode and start address are read once here, so a renderer serves for one picture and is not
  // to be kept while the PC runs on.
  TextRenderer(pc::Machine& machine, RenderOptions options)
      : video_(pc::Cga::video(machine.memory())),
        cga_(machine.cga()),
        mode_(cga_.mode_register()),
        columns_(mode_ & MODE_TEXT_80 ? 80 : 40),
        start_(uint16_t((cga_.crtc(CRTC_START_HIGH) << 8) | cga_.crtc(CRTC_START_LOW))),
        options_(options) {}

  void render(ScreenDots& out) const {
    for (int row = 0; row < TEXT_ROWS; ++row)
      for (int column = 0; column < columns_; ++column) draw_cell(column, row, out);
  }

 private:
  void draw_cell(int column, int row, ScreenDots& out) const {
    // The cell number wraps at 16 bits, and the byte address below wraps at the end of video
    // memory, so a screen that starts near the end goes on at the beginning.
    const uint16_t cell = uint16_t(start_ + row * columns_ + column);
    const uint32_t at = (uint32_t(cell) * 2) & VIDEO_MASK;
    const uint8_t ch = video_[at];
    const uint8_t attr = video_[(at + 1) & VIDEO_MASK];
    const bool fg = (attr & 0x0F) != 0;
    // With blinking on, bit 7 is no part of the background: attribute 80h then has a black
    // background, but a lit one with blinking off.
    const bool bg = ((attr >> 4) & (mode_ & MODE_BLINK ? 0x07 : 0x0F)) != 0;
    // Compared as a cell number, before the wrap to video memory.
    const bool cursor = options_.cursor && cell == cga_.cursor_address();
    const int width = ScreenDots::WIDTH / columns_;  // 8, or 16 in 40 columns
    const int wide = width / CELL - 1;                // each glyph dot 1 or 2 dots
    const pc::Glyph& glyph_lines = pc::cga_text_glyph(ch);
    for (int line = 0; line < CELL; ++line) {
      const uint8_t bits = glyph_lines[size_t(line)];
      const bool cursor_line = cursor && in_cursor(line);
      uint8_t* dots = &out.dots[size_t(row * CELL + line) * ScreenDots::WIDTH + size_t(column * width)];
      // A cursor line is lit across the whole cell, whatever the glyph and attribute.
      if (cursor_line) {
        std::memset(dots, 1, size_t(width));
      } else if (wide == 0) {
        // Eight dots at once: the glyph's where the foreground shows, the
        // others where the background does.
        const uint64_t glyph = SPREAD[bits];
        // The mask keeps each byte of the inverted glyph at 0 or 1. Attribute 70h (black on white)
        // gives the inverse glyph; with both colours lit the cell is solid, so the character
        // cannot be seen.
        const uint64_t lit = (fg ? glyph : 0) | (bg ? ~glyph & ALL_ONES : 0);
        std::memcpy(dots, &lit, sizeof lit);
      } else {
        for (int dx = 0; dx < width; ++dx) {
          // In 40 columns dx is halved, so dots 6 and 7 both show glyph dot 3.
          const bool glyph = (bits << (dx >> wide)) & 0x80;
          dots[dx] = uint8_t(glyph ? fg : bg);
        }
      }
    }
  }

  bool in_cursor(int line) const {
    const uint8_t start = cga_.crtc(CRTC_CURSOR_START);
    if (start & CURSOR_OFF) return false;
    const int first = start & 0x07;
    const int last = cga_.crtc(CRTC_CURSOR_END) & 0x07;
    return first <= last ? line >= first && line <= last : line >= first || line <= last;
  }

  Video video_;
  pc::Cga& cga_;
  uint8_t mode_;
  int columns_;
  uint16_t start_;
  RenderOptions options_;
};

}  // namespace

ScreenDots render_screen(pc::Machine& machine, RenderOptions options) {
  ScreenDots out;
  const uint8_t mode = machine.cga().mode_register();
  // The dots start out as 0, so a picture returned here is all dark.
  if (!(mode & MODE_ENABLE)) return out;
  const Video video = pc::Cga::video(machine.memory());
  if (mode & MODE_GRAPHICS) {
    // The 640-dot bit counts only in graphics mode; text mode ignores it.
    if (mode & MODE_640) {
      render_640(video, out);
    } else {
      render_320(video, out);
    }
  } else {
    TextRenderer(machine, options).render(out);
  }
  return out;
}

}  // namespace host
