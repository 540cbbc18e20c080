// SPDX-License-Identifier: MIT
// A bit-mapped source laid out as a .FNT image: glyphs placed in the cell,
// then whichever of the two layouts is smaller (the cell layout only when
// every glyph's ink fits the cell).

#include <algorithm>
#include <optional>

#include "tools/fontc/build_font.h"
#include "tools/fontc/cp437.h"
#include "tools/fontc/font_header.h"

namespace fontc {
namespace {

using gk::text::FONT_HEADER_SIZE;
using gk::text::FONT_METRIC_MAX;

// A glyph in cell rows: `width` columns from the pen, cell height rows.
struct CellGlyph {
  int advance = 0;
  int width = 0;  // columns up to the last set dot
  std::vector<uint8_t> dots;
};

struct CellFont {
  int cell_width = 0, ascent = 0, descent = 0;
  std::vector<std::optional<CellGlyph>> glyphs;  // first..last
  int height() const { return ascent + descent; }
};

SourceGlyph widened(const SourceGlyph& g) {
  SourceGlyph w = g;
  w.advance *= 2, w.width *= 2, w.x *= 2;
  w.dots.clear();
  for (int r = 0; r < g.height; ++r)
    for (int c = 0; c < w.width; ++c) w.dots.push_back(g.at(c / 2, r));
  return w;
}

std::vector<std::optional<SourceGlyph>> select(const BitmapSource& source, const BuildOptions& o) {
  std::vector<std::optional<SourceGlyph>> out;
  for (int code = o.first; code <= o.last; ++code) {
    const int key = o.cp437 ? int(CP437_TO_UNICODE[size_t(code)]) : code;
    const auto it = source.glyphs.find(key);
    if (it == source.glyphs.end() || (o.cp437 && code == 0)) {
      out.emplace_back();
    } else {
      out.emplace_back(o.double_width ? widened(it->second) : it->second);
    }
  }
  return out;
}

// Ink left of the pen is moved right onto the pen: the cell starts there.
// The advance grows to cover ink that would pass it.
CellGlyph place(const SourceGlyph& g, int ascent, int height) {
  CellGlyph c;
  c.advance = g.advance;
  const int left = std::max(0, g.x);
  int right = 0;
  std::vector<uint8_t> dots(size_t(height) * size_t(left + g.width), 0);
  for (int r = 0; r < g.height; ++r) {
    const int row = ascent - 1 - (g.y + g.height - 1 - r);
    for (int col = 0; col < g.width; ++col) {
      if (!g.at(col, r)) continue;
      dots[size_t(row) * size_t(left + g.width) + size_t(left + col)] = 1;
      right = std::max(right, left + col + 1);
    }
  }
  c.width = right;
  // A glyph never reaches past its advance, so that the next character's
  // cell, written in a Replace mode, cannot cut it off.
  c.advance = std::max(c.advance, right);
  for (int r = 0; r < height; ++r)
    for (int col = 0; col < right; ++col)
      c.dots.push_back(dots[size_t(r) * size_t(left + g.width) + size_t(col)]);
  return c;
}

// The cell width of a fixed font is its advance; that of a proportional
// font the mean advance of its letters and digits, unless one is given.
int nominal_width(const CellFont& f, const BuildOptions& o) {
  if (o.cell_width) return o.cell_width;
  int widest = 0, sum = 0, count = 0;
  bool fixed = true;  // every glyph advances alike
  for (size_t i = 0; i < f.glyphs.size(); ++i) {
    const auto& g = f.glyphs[i];
    if (!g) continue;
    if (widest && g->advance != widest) fixed = false;
    widest = std::max(widest, g->advance);
    const int code = o.first + int(i);
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))
      sum += g->advance, ++count;
  }
  if (fixed || count == 0) return widest;
  return (sum + count / 2) / count;
}

CellFont lay_out(const BitmapSource& source, const BuildOptions& o) {
  const auto chosen = select(source, o);
  CellFont f;
  f.ascent = source.ascent;
  f.descent = source.descent;
  for (const auto& g : chosen) {
    if (!g) continue;
    if (g->advance < 0 || g->advance > 255 || g->width > 255 || g->x > 255)
      throw FontError("a glyph is wider than 255 dots");
    f.ascent = std::max(f.ascent, g->y + g->height);
    f.descent = std::max(f.descent, -g->y);
  }
  for (const auto& g : chosen) {
    if (g) f.glyphs.emplace_back(place(*g, f.ascent, f.height()));
    else f.glyphs.emplace_back();
  }
  f.cell_width = nominal_width(f, o);
  if (f.cell_width < 1 || f.ascent < 1 || f.cell_width > FONT_METRIC_MAX ||
      f.height() > FONT_METRIC_MAX)
    throw FontError("cell of " + std::to_string(f.cell_width) + " x " +
                    std::to_string(f.height()) + " dots is outside 1..127");
  return f;
}

void put_rows(std::vector<uint8_t>& image, size_t at, const CellGlyph& g, int width, int height) {
  const int row_bytes = (width + 7) / 8;
  for (int r = 0; r < height; ++r)
    for (int col = 0; col < g.width; ++col)
      if (g.dots[size_t(r) * size_t(g.width) + size_t(col)])
        image[at + size_t(r * row_bytes + col / 8)] |= uint8_t(0x80 >> (col % 8));
}

std::vector<uint8_t> cell_layout(const CellFont& f, gk::text::FontHeader h) {
  const size_t count = f.glyphs.size();
  const uint32_t glyph_bytes = uint32_t((f.cell_width + 7) / 8 * f.height());
  const bool table = std::any_of(f.glyphs.begin(), f.glyphs.end(), [&](const auto& g) {
    return g && g->advance != f.cell_width;
  });
  std::vector<uint8_t> image(FONT_HEADER_SIZE + count * glyph_bytes + (table ? count : 0), 0);
  h.layout = gk::text::LAYOUT_CELL;
  h.glyph_table = uint16_t(FONT_HEADER_SIZE);
  h.glyph_bytes = uint16_t(glyph_bytes);
  h.advance_table = table ? uint16_t(FONT_HEADER_SIZE + count * glyph_bytes) : 0;
  for (size_t i = 0; i < count; ++i) {
    const auto& g = f.glyphs[i];
    if (!g) {
      if (table) image[h.advance_table + i] = uint8_t(f.cell_width);
      continue;
    }
    put_rows(image, h.glyph_table + i * glyph_bytes, *g, f.cell_width, f.height());
    if (table) image[h.advance_table + i] = uint8_t(g->advance);
  }
  put_header(image, h);
  return image;
}

std::vector<uint8_t> packed_layout(const CellFont& f, gk::text::FontHeader h) {
  const size_t count = f.glyphs.size();
  std::vector<uint8_t> image(FONT_HEADER_SIZE + count * sizeof(gk::text::PackedGlyphEntry), 0);
  h.layout = gk::text::LAYOUT_PACKED;
  h.glyph_table = uint16_t(FONT_HEADER_SIZE);
  for (size_t i = 0; i < count; ++i) {
    const auto& g = f.glyphs[i];
    if (!g) continue;
    const size_t entry = FONT_HEADER_SIZE + i * sizeof(gk::text::PackedGlyphEntry);
    image[entry + 2] = uint8_t(g->advance);
    if (g->width == 0) continue;
    const size_t at = image.size();
    image.resize(at + size_t((g->width + 7) / 8 * f.height()), 0);
    put16(image, entry, uint32_t(at));
    image[entry + 3] = uint8_t(g->width);
    put_rows(image, at, *g, g->width, f.height());
  }
  put_header(image, h);
  return image;
}

}  // namespace

std::vector<uint8_t> build_bitmap_font(const BitmapSource& source, const BuildOptions& o) {
  if (o.first < 0 || o.last > 255 || o.first > o.last) throw FontError("range outside 0..255");
  const CellFont f = lay_out(source, o);
  auto h = make_header(gk::text::BITMAP_SIGNATURE, o.name.empty() ? source.name : o.name);
  h.first = uint8_t(o.first);
  h.last = uint8_t(o.last);
  h.cell_width = int16_t(f.cell_width);
  h.cell_height = int16_t(f.height());
  h.ascent = int16_t(f.ascent);
  h.descent = int16_t(f.descent);
  auto packed = packed_layout(f, h);
  const bool fits_cell = std::all_of(f.glyphs.begin(), f.glyphs.end(), [&](const auto& g) {
    return !g || g->width <= f.cell_width;
  });
  if (!fits_cell) return packed;
  auto cell = cell_layout(f, h);
  return cell.size() <= packed.size() ? cell : packed;
}

}  // namespace fontc
