// SPDX-License-Identifier: MIT
#pragma once
// Icon files (.icn): the icon's rectangle on the screen as eight signed
// little-endian words (left, right, their shadows, top, its shadow,
// bottom, its shadow), the word 4321, then (bottom - top) rows of
// (right - left) / 8 bytes.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <optional>
#include <vector>

#include "tools/convert/bitmap.h"

namespace convert {

constexpr uint16_t ICON_FILE_MAGIC = 4321;
constexpr std::size_t ICON_HEADER_BYTES = 18;

struct IconRect {
  // In file order: left, right, left_shadow, right_shadow, top, top_shadow,
  // bottom, bottom_shadow.
  std::array<int16_t, 8> words{};

  int left() const { return words[0]; }
  int right() const { return words[1]; }
  int top() const { return words[4]; }
  int bottom() const { return words[6]; }
  int row_bytes() const { return (right() - left()) / 8; }
  int rows() const { return bottom() - top(); }
  friend bool operator==(const IconRect&, const IconRect&) = default;
};

// The rectangle of an icon of `width` x `height` dots whose top left is at
// (x, y), x a multiple of 8, each shadow equal to its edge.
IconRect icon_rect_at(int x, int y, int width, int height);

// The largest place an icon may take so that the program's load keeps it
// whole (a right edge above 639 or a bottom above 187 is cut there).
constexpr int ICON_RIGHT_MAX = 632;
constexpr int ICON_BOTTOM_MAX = 187;
constexpr int ICON_RIGHT_KEPT = 639;

// Whether the program loads an icon of this rectangle whole and keeps the
// rectangle as it is written: on the screen window the right way round
// (x 0..639, y 0..187), at least one byte wide and one row high, and each
// shadow equal to its edge (the program's rectangles always have them so).
bool loads_whole(const IconRect& rect);

// The rectangle as text ("8 328 8 328 8 8 108 108") and back; the text
// travels in a PNG so that an icon comes back with its own rectangle.
std::string icon_rect_text(const IconRect& rect);
std::optional<IconRect> parse_icon_rect(const std::string& text);

struct IconFile {
  IconRect rect;
  Bitmap rows;  // (right - left) / 8 x 8 dots wide, bottom - top rows
};

// A FileError names what is wrong: no 4321, a rectangle outside the screen
// or of no size, fewer rows than the rectangle gives. Bytes after the last
// row are ignored, as the program ignores them.
IconFile read_icon_file(std::span<const uint8_t> file);
// A FileError when the program would not load the icon whole.
std::vector<uint8_t> write_icon_file(const IconFile& icon);

}  // namespace convert
