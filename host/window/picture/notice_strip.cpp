// SPDX-License-Identifier: MIT
#include "host/window/picture/notice_strip.h"

#include <algorithm>
#include <string>

#include "pc/devices/cga_font.h"

namespace host {
namespace {

constexpr int GLYPH = 8;          // dots a glyph is wide and high
constexpr int LINE_CHARACTERS = 90;
constexpr int PADDING = 3;        // glyph dots of band above and below the text

// The text as it fits `columns` characters.
std::string fitted(std::string_view text, size_t columns) {
  // A text of exactly `columns` characters is kept whole; only a longer one gives up three places
  // to the dots.
  if (text.size() <= columns) return std::string(text);
  // No room for text before the dots here, and `columns - 3` would wrap round, being unsigned.
  if (columns <= 3) return std::string(columns, '.');
  return std::string(text.substr(0, columns - 3)) + "...";
}

void fill(uint32_t* pixels, int pitch, int x, int y, int w, int h, uint32_t colour) {
  for (int row = y; row < y + h; ++row) std::fill_n(pixels + size_t(row) * size_t(pitch) + x, w, colour);
}

}  // namespace

int notice_dot_size(int width, int height) {
  // Whole pixels only: 1440 x 1080 gives min(2, 4) = 2, and 640 x 480 gives min(0, 2), raised to 1
  // so that the divisions by the dot size hold.
  return std::max(1, std::min(width / (LINE_CHARACTERS * GLYPH), height / (30 * GLYPH)));
}

RowSpan draw_notice_strip(uint32_t* pixels, int pitch, int width, int height, std::string_view text,
                          uint32_t lit, uint32_t dark) {
  const int dot = notice_dot_size(width, height);
  const int band = (GLYPH + 2 * PADDING) * dot;
  // Too small for one glyph or for the band: nothing is drawn and the span is empty. Past this
  // check `top` and `left` cannot be negative.
  if (width < GLYPH * dot || height < band) return {};
  const std::string line = fitted(text, size_t(width / (GLYPH * dot)));
  const int top = height - band;
  fill(pixels, pitch, 0, top, width, band, dark);
  const int left = (width - int(line.size()) * GLYPH * dot) / 2;
  const int base = top + PADDING * dot;
  for (size_t i = 0; i < line.size(); ++i) {
    const pc::Glyph& glyph = pc::cga_text_glyph(uint8_t(line[i]));
    const int x0 = left + int(i) * GLYPH * dot;
    // Bit 7 is the leftmost dot. Unlit dots need no drawing, as the band is already dark.
    for (int gy = 0; gy < GLYPH; ++gy)
      for (int gx = 0; gx < GLYPH; ++gx)
        if (glyph[size_t(gy)] & (0x80 >> gx)) fill(pixels, pitch, x0 + gx * dot, base + gy * dot, dot, dot, lit);
  }
  return RowSpan{top, height};
}

}  // namespace host
