// SPDX-License-Identifier: MIT
// A Hershey source laid out as a .VEC image: a table of glyph offsets, then
// per glyph its advance and its strokes as signed-byte pairs.

#include <algorithm>
#include <cmath>

#include "tools/fontc/build_font.h"
#include "tools/fontc/font_header.h"

namespace fontc {
namespace {

using gk::text::FONT_HEADER_SIZE;

// Narrows a coordinate to the signed byte the image stores. The range is symmetric, so the byte
// 0x80 (-128) can't come out of here as a coordinate.
int8_t unit(int v, int code) {
  if (v < -127 || v > 127)
    throw FontError("glyph " + std::to_string(code) + " reaches outside -127..127 units");
  return int8_t(v);
}

// The mean advance of the letters and digits present; without any, the
// widest advance.
int mean_advance(const StrokedSource& source) {
  int sum = 0, count = 0, widest = 0;
  for (const auto& [code, g] : source.glyphs) {
    widest = std::max(widest, g.right - g.left);
    const bool alnum = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                       (code >= 'a' && code <= 'z');
    if (alnum) sum += g.right - g.left, ++count;
  }
  // Rounds to the nearest unit: advances summing to 50 over 3 characters give 17. A source with no
  // glyphs gives 0, which the caller's cell check then rejects.
  return count ? int(std::lround(double(sum) / count)) : widest;
}

// Appends one glyph. Points are rebased from Hershey coordinates, x to the glyph's left edge and y
// to the baseline, with y still growing downwards: with left = -8, a point at x = -3 is stored as
// 5.
void put_glyph(std::vector<uint8_t>& image, const StrokedGlyphSource& g, int baseline, int code) {
  const int advance = g.right - g.left;
  if (advance < 0 || advance > 255) throw FontError("glyph " + std::to_string(code) + " advance");
  image.push_back(uint8_t(advance));
  for (size_t s = 0; s < g.strokes.size(); ++s) {
    // The pen-up pair goes between strokes, not before the first, so a glyph without strokes is
    // just its advance and the end pair.
    if (s) image.push_back(uint8_t(gk::text::STROKE_MARK)), image.push_back(gk::text::STROKE_PEN_UP);
    for (const auto& [x, y] : g.strokes[s].points) {
      image.push_back(uint8_t(unit(x - g.left, code)));
      image.push_back(uint8_t(unit(y - baseline, code)));
    }
  }
  image.push_back(uint8_t(gk::text::STROKE_MARK));
  image.push_back(uint8_t(gk::text::STROKE_END));
}

}  // namespace

std::vector<uint8_t> build_stroked_font(const StrokedSource& source, const BuildOptions& o) {
  if (o.first < 0 || o.last > 255 || o.first > o.last) throw FontError("range outside 0..255");
  // The capitals take three quarters of the cell: a cap height of 21 gives a cell of 28 and a
  // descent of 7.
  const int cell_height = int(std::lround(o.cap_height * 4.0 / 3.0));
  const int cell_width = o.cell_width ? o.cell_width : mean_advance(source);
  if (o.cap_height < 1 || cell_height > gk::text::FONT_METRIC_MAX || cell_width < 1 ||
      cell_width > gk::text::FONT_METRIC_MAX)
    throw FontError("stroked cell outside 1..127 units");
  auto h = make_header(gk::text::STROKED_SIGNATURE, o.name.empty() ? source.name : o.name);
  h.first = uint8_t(o.first);
  h.last = uint8_t(o.last);
  h.glyph_table = uint16_t(FONT_HEADER_SIZE);
  h.cell_width = int16_t(cell_width);
  h.cell_height = int16_t(cell_height);
  h.ascent = int16_t(o.cap_height);
  h.descent = int16_t(cell_height - o.cap_height);

  const size_t count = size_t(o.last - o.first + 1);
  // Header and offset table are reserved as zeros, so a code the source lacks keeps offset 0.
  std::vector<uint8_t> image(FONT_HEADER_SIZE + 2 * count, 0);
  for (int code = o.first; code <= o.last; ++code) {
    const auto it = source.glyphs.find(code);
    if (it == source.glyphs.end()) continue;
    // The offset is the image size before the glyph is appended, so this must precede put_glyph.
    // put16 keeps only 16 bits; put_header throws on an image above 65535 bytes, so no cut-off
    // offset gets out.
    put16(image, FONT_HEADER_SIZE + 2 * size_t(code - o.first), uint32_t(image.size()));
    put_glyph(image, it->second, o.baseline, code);
  }
  // Comes last because it records the final image size.
  put_header(image, h);
  return image;
}

}  // namespace fontc
