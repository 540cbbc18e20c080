// SPDX-License-Identifier: MIT
#pragma once
// The two font images the kernel draws from, as byte layouts, and checked
// views of them. docs/font-formats.md describes every byte.
//
// Both images begin with the same 96-byte header (little-endian):
//   0   4  signature: "VFNT" bit-mapped, "VVEC" stroked
//   4   1  format version, 1
//   5   1  layout: bit-mapped 0 cell, 1 packed; stroked 0
//   6   2  image size in bytes, header included
//   8   1  first character code
//   9   1  last character code (>= first)
//   10  2  offset of the glyph table
//   12  2  cell layout: offset of the advance table (0: every advance is
//          the cell width); otherwise 0
//   14  2  cell layout: bytes per glyph (row bytes x cell height); else 0
//   16  32 font name, ASCII, NUL-padded
//   48  38 zero
//   86  2  cell width    (dots; stroked: font units)
//   88  2  cell height   (dots; stroked: font units)
//   90  2  zero
//   92  2  ascent: rows above the baseline, the baseline row included
//   94  2  descent: rows below the baseline
// The program reads bytes 86, 88, 92 and 94 as signed bytes, so every
// metric lies in 0..127.
//
// Every offset is checked against the image size before it is used, and
// the views only ever index into the span they were made from.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace gk::text {

inline constexpr uint32_t FONT_HEADER_SIZE = 96;
inline constexpr uint8_t FONT_VERSION = 1;
inline constexpr char BITMAP_SIGNATURE[4] = {'V', 'F', 'N', 'T'};
inline constexpr char STROKED_SIGNATURE[4] = {'V', 'V', 'E', 'C'};
inline constexpr int FONT_METRIC_MAX = 127;

enum BitmapLayout : uint8_t {
  LAYOUT_CELL = 0,    // every glyph a whole cell, at a fixed stride
  LAYOUT_PACKED = 1,  // a 4-byte entry per glyph, bitmaps as wide as the glyph
};

#pragma pack(push, 1)
struct FontHeader {
  char signature[4];
  uint8_t version;
  uint8_t layout;
  uint16_t image_size;
  uint8_t first;
  uint8_t last;
  uint16_t glyph_table;
  uint16_t advance_table;
  uint16_t glyph_bytes;
  char name[32];
  uint8_t zero48[38];
  int16_t cell_width;
  int16_t cell_height;
  int16_t zero90;
  int16_t ascent;
  int16_t descent;
};

// A glyph entry of the packed layout.
struct PackedGlyphEntry {
  uint16_t bitmap;   // offset of the glyph's rows in the image; 0 = no glyph
  uint8_t advance;   // dots the pen moves when spacing is proportional
  uint8_t width;     // dots in each bitmap row; row bytes = (width + 7) / 8
};
#pragma pack(pop)
static_assert(sizeof(FontHeader) == FONT_HEADER_SIZE);
static_assert(sizeof(PackedGlyphEntry) == 4);

// The header fields the kernel relies on, once they have been checked.
struct FontMetrics {
  int first = 0, last = -1;
  int cell_width = 0, cell_height = 0, ascent = 0, descent = 0;
};

// Reads and checks the header of either kind; nullopt when the signature is
// not `signature`, the size is wrong, or a metric is out of range.
std::optional<FontHeader> read_font_header(std::span<const uint8_t> image,
                                           const char (&signature)[4]);

// One glyph of a bit-mapped font: `rows` holds cell_height rows of
// `row_bytes` bytes, most significant bit leftmost.
struct BitmapGlyph {
  int advance = 0;
  int width = 0;
  int row_bytes = 0;
  std::span<const uint8_t> rows;

  bool dot(int column, int row) const;
};

class BitmapFont {
 public:
  static std::optional<BitmapFont> parse(std::span<const uint8_t> image);

  const FontMetrics& metrics() const { return metrics_; }
  // The glyph of `c`; a code outside the font or without a bitmap gives an
  // empty glyph that advances by the cell width (cell layout) or by its
  // table entry (packed layout).
  BitmapGlyph glyph(uint8_t c) const;

 private:
  std::span<const uint8_t> image_;
  FontHeader header_{};
  FontMetrics metrics_;
};

// True when [offset, offset + size) lies inside the image and past the header.
inline bool image_holds(std::span<const uint8_t> image, uint32_t offset, uint32_t size) {
  return offset >= FONT_HEADER_SIZE && offset <= image.size() && size <= image.size() - offset;
}

// Inline: text looks a glyph up for every character it draws.
inline BitmapGlyph BitmapFont::glyph(uint8_t c) const {
  BitmapGlyph g;
  if (c < header_.first || c > header_.last) {
    g.advance = header_.cell_width;
    return g;
  }
  const uint32_t index = uint32_t(c - header_.first);
  if (header_.layout == LAYOUT_CELL) {
    g.width = header_.cell_width;
    g.row_bytes = (g.width + 7) / 8;
    g.advance = header_.advance_table ? image_[header_.advance_table + index] : g.width;
    g.rows = image_.subspan(header_.glyph_table + index * header_.glyph_bytes, header_.glyph_bytes);
    return g;
  }
  PackedGlyphEntry e;
  std::memcpy(&e, image_.data() + header_.glyph_table + index * sizeof e, sizeof e);
  g.advance = e.advance;
  const uint32_t row_bytes = (uint32_t(e.width) + 7) / 8;
  const uint32_t size = row_bytes * uint32_t(header_.cell_height);
  if (e.bitmap != 0 && image_holds(image_, e.bitmap, size)) {
    g.width = e.width;
    g.row_bytes = int(row_bytes);
    g.rows = image_.subspan(e.bitmap, size);
  }
  return g;
}

// Stroked glyph data: an advance byte, then (x, y) pairs of signed bytes in
// font units, x from the glyph's left edge, y downwards from the baseline.
// A pair whose x is STROKE_MARK is a command: y = STROKE_PEN_UP lifts the
// pen (the next point starts a new stroke), y = STROKE_END ends the glyph.
inline constexpr int8_t STROKE_MARK = -128;
inline constexpr int8_t STROKE_PEN_UP = 0;
inline constexpr int8_t STROKE_END = -128;

struct StrokePoint {
  int x = 0, y = 0;
};

struct StrokedGlyph {
  int advance = 0;
  std::span<const uint8_t> data;  // the pairs after the advance byte

  // Calls segment(a, b) for every stroke segment and dot(a) for a stroke of
  // one point. Stops at the end mark or at the end of the data.
  template <class Segment, class Dot>
  void for_each_stroke(Segment&& segment, Dot&& dot) const;
};

class StrokedFont {
 public:
  static std::optional<StrokedFont> parse(std::span<const uint8_t> image);

  const FontMetrics& metrics() const { return metrics_; }
  // The glyph of `c`; a code outside the font or without strokes gives an
  // empty glyph with advance 0.
  StrokedGlyph glyph(uint8_t c) const;

 private:
  std::span<const uint8_t> image_;
  FontHeader header_{};
  FontMetrics metrics_;
};

template <class Segment, class Dot>
void StrokedGlyph::for_each_stroke(Segment&& segment, Dot&& dot) const {
  bool have_point = false, drew = false;
  StrokePoint last;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    const int x = int8_t(data[i]), y = int8_t(data[i + 1]);
    if (x == STROKE_MARK) {
      if (have_point && !drew) dot(last);
      have_point = drew = false;
      if (y == STROKE_END) return;
      continue;
    }
    const StrokePoint p{x, y};
    if (have_point) {
      segment(last, p);
      drew = true;
    }
    last = p;
    have_point = true;
  }
  if (have_point && !drew) dot(last);
}

}  // namespace gk::text
