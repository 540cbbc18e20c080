// SPDX-License-Identifier: MIT
#include "gk/text/font_format.h"

#include <cstring>

namespace gk::text {
namespace {

// Turns raw font images into checked views. Both parse functions go through read_font_header, cut
// the span to the stated image size and then check their tables against it, so that glyph lookups
// can index those tables without checking again. Offsets stored inside a table are checked only
// when the glyph is looked up.
bool metric_in_range(int v, int lo) { return v >= lo && v <= FONT_METRIC_MAX; }

FontMetrics metrics_of(const FontHeader& h) {
  FontMetrics m;
  m.first = h.first;
  m.last = h.last;
  m.cell_width = h.cell_width;
  m.cell_height = h.cell_height;
  m.ascent = h.ascent;
  m.descent = h.descent;
  return m;
}

}  // namespace

std::optional<FontHeader> read_font_header(std::span<const uint8_t> image,
                                           const char (&signature)[4]) {
  if (image.size() < FONT_HEADER_SIZE) return std::nullopt;
  FontHeader h;
  std::memcpy(&h, image.data(), sizeof h);
  if (std::memcmp(h.signature, signature, sizeof h.signature) != 0) return std::nullopt;
  if (h.version != FONT_VERSION || h.image_size < FONT_HEADER_SIZE ||
      h.image_size > image.size() || h.first > h.last)
    return std::nullopt;
  // The lower bound of 1 on width and height also keeps later divisions by them, as in stroked
  // scaling, away from zero.
  if (!metric_in_range(h.cell_width, 1) || !metric_in_range(h.cell_height, 1) ||
      !metric_in_range(h.ascent, 1) || !metric_in_range(h.descent, 0) ||
      h.ascent + h.descent != h.cell_height)
    return std::nullopt;
  return h;
}

bool BitmapGlyph::dot(int column, int row) const {
  if (column < 0 || column >= width || row < 0) return false;
  // With 2 bytes per row, column 10 of row 3 is byte 3 * 2 + 1 = 7, bit 7 - 2 = 5.
  const size_t at = size_t(row) * size_t(row_bytes) + size_t(column >> 3);
  return at < rows.size() && (rows[at] >> (7 - (column & 7))) & 1;
}

std::optional<BitmapFont> BitmapFont::parse(std::span<const uint8_t> image) {
  const auto h = read_font_header(image, BITMAP_SIGNATURE);
  if (!h) return std::nullopt;
  image = image.first(h->image_size);
  // Both ends count: codes 32 to 126 make 95 glyphs.
  const uint32_t count = uint32_t(h->last - h->first + 1);
  if (h->layout == LAYOUT_CELL) {
    const uint32_t row_bytes = uint32_t(h->cell_width + 7) / 8;
    if (h->glyph_bytes != row_bytes * uint32_t(h->cell_height) ||
        !image_holds(image, h->glyph_table, count * h->glyph_bytes) ||
        (h->advance_table != 0 && !image_holds(image, h->advance_table, count)))
      return std::nullopt;
  } else if (h->layout == LAYOUT_PACKED) {
    // Covers the entry table alone; BitmapFont::glyph checks each bitmap's own offset and size.
    if (!image_holds(image, h->glyph_table, count * uint32_t(sizeof(PackedGlyphEntry))))
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  BitmapFont font;
  font.image_ = image;
  font.header_ = *h;
  font.metrics_ = metrics_of(*h);
  return font;
}

std::optional<StrokedFont> StrokedFont::parse(std::span<const uint8_t> image) {
  const auto h = read_font_header(image, STROKED_SIGNATURE);
  if (!h || h->layout != 0) return std::nullopt;
  image = image.first(h->image_size);
  const uint32_t count = uint32_t(h->last - h->first + 1);
  if (!image_holds(image, h->glyph_table, count * 2)) return std::nullopt;
  StrokedFont font;
  font.image_ = image;
  font.header_ = *h;
  font.metrics_ = metrics_of(*h);
  return font;
}

StrokedGlyph StrokedFont::glyph(uint8_t c) const {
  StrokedGlyph g;
  // Must come before the table is indexed, because parse checked entries for first..last only.
  if (c < header_.first || c > header_.last) return g;
  const uint32_t entry = header_.glyph_table + uint32_t(c - header_.first) * 2;
  const uint32_t at = uint32_t(image_[entry] | (image_[entry + 1] << 8));
  // The advance byte must lie inside the image; an offset within the header, such as 0, gives the
  // empty glyph. The stroke data may then run to the image's end, where for_each_stroke stops if
  // it meets no end mark.
  if (!image_holds(image_, at, 1)) return g;
  g.advance = image_[at];
  g.data = image_.subspan(at + 1);
  return g;
}

}  // namespace gk::text
