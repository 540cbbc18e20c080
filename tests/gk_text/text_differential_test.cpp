// SPDX-License-Identifier: MIT
// Bit-mapped text drawn by the renderer against a plain dot-by-dot
// reference kept here: every write mode and face, pens on and off the byte
// grid, clips that cut through characters, fonts narrow and wide (past a
// 64-dot word), packed glyphs of odd widths or without a bitmap, and a font
// at the very top of memory. The renderer builds rows a word at a time, so
// a wrong byte in any of its paths shows as a dot the reference disagrees
// with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gk/text/bitmap_text.h"
#include "gk/text/text_renderer.h"
#include "tests/gk_text/text_fixture.h"

namespace gk::text {
namespace {

constexpr int floor_half(int a) { return a >= 0 ? a / 2 : -((-a + 1) / 2); }

// The dots of one character, rule by rule, in the glyph's own frame (u
// along the baseline, v downwards, the pen at (0, 0)).
struct ReferenceChar {
  BitmapGlyph glyph;
  FontMetrics m;
  TextState st;
  int advance = 0, underline_kind = 0, underline_first = 0, underline_second = 0;

  ReferenceChar(const BitmapFont& font, const TextState& state, uint8_t c)
      : glyph(font.glyph(c)), m(font.metrics()), st(state) {
    advance =
        (st.face & FACE_PROPORTIONAL) ? glyph.advance + bool(st.face & FACE_BOLD) : m.cell_width;
    if ((st.face & FACE_UNDERLINE) && st.underline >= 1 && st.underline <= 3) {
      underline_kind = st.underline;
      underline_first = 1 + std::clamp(st.underline_gap, 0, 3);
      underline_second = underline_kind == 2 ? underline_first + 2 : underline_first;
    }
  }
  int shear(int v) const { return (st.face & FACE_ITALIC) ? floor_half(-v) : 0; }
  int bottom() const { return std::max(m.descent, underline_kind ? underline_second : 0); }
  bool ink(int u, int v, int x, int y) const {
    const int column = u - shear(v), row = v + m.ascent - 1;
    if (glyph.dot(column, row) || ((st.face & FACE_BOLD) && glyph.dot(column - 1, row)))
      return true;
    if (u < 0 || u >= advance) return false;
    if ((st.face & FACE_STRIKEOUT) && v == -((m.ascent - 1) / 3)) return true;
    if (underline_kind == 0 || (v != underline_first && v != underline_second)) return false;
    return underline_kind != 3 || ((x + y) & 1) == 0;
  }
  bool cell(int u, int v) const {
    const int column = v > m.descent ? u : u - shear(v);
    return column >= 0 && column < advance;
  }
};

bool combined(WriteMode mode, bool src, bool dst) {
  if (mode & 4) src = !src;
  switch (mode & 3) {
    case 0:
      return src;
    case 1:
      return dst || src;
    case 2:
      return dst != src;
    default:
      return dst && !src;
  }
}

struct TextDifferential : TextFixture {
  std::mt19937 random{20};

  // The bitmap's rows lie one after another from ROWS_SEGMENT:0.
  std::span<uint8_t> bitmap() {
    return memory->span(pc::FarPtr{0, ROWS_SEGMENT}, uint32_t(WIDTH / 8 * ROWS));
  }
  std::vector<bool> dots() {
    std::vector<bool> out;
    for (uint8_t b : bitmap())
      for (int bit = 7; bit >= 0; --bit) out.push_back((b >> bit) & 1);
    return out;
  }
  void scribble() {
    for (uint8_t& b : bitmap()) b = uint8_t(random() & random());
  }

  // The reference: each dot of the character in the surface and the clip;
  // gives the pen's step.
  std::pair<int, int> reference(std::vector<bool>& d, const BitmapFont& font, const ClipRect& clip,
                                int x, int y, uint8_t c) {
    const ReferenceChar r(font, state, c);
    const bool background = state.mode == N_REPLACE || (state.mode & 4);
    const int turns = ((state.path % 3600 + 3600) % 3600 + 450) / 900 % 4;
    for (int v = 1 - r.m.ascent; v <= r.bottom(); ++v)
      for (int u = -80; u < 200; ++u) {
        int dx = u, dy = v;
        for (int t = 0; t < turns; ++t) std::swap(dx, dy), dy = -dy;  // a quarter turn up
        const int px = x + dx, py = y + dy;
        if (!clip.contains(px, py) || px < 0 || px >= WIDTH || py < 0 || py >= ROWS) continue;
        const bool on = r.ink(u, v, px, py);
        if (!on && !(background && r.cell(u, v))) continue;
        const size_t at = size_t(py * WIDTH + px);
        d[at] = combined(state.mode, on, d[at]);
      }
    int dx = r.advance, dy = 0;
    for (int t = 0; t < turns; ++t) std::swap(dx, dy), dy = -dy;
    return {dx, dy};
  }
};

std::vector<uint8_t> random_bytes(std::mt19937& random, size_t n) {
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = uint8_t(random());
  return out;
}

// A cell-layout font of codes 'A'..'D' with random glyph bytes and an
// advance table.
std::vector<uint8_t> cell_font(std::mt19937& random, int width, int ascent, int descent) {
  FontHeader h = test_header(BITMAP_SIGNATURE);
  h.first = 'A';
  h.last = 'D';
  h.layout = LAYOUT_CELL;
  h.cell_width = int16_t(width), h.cell_height = int16_t(ascent + descent);
  h.ascent = int16_t(ascent), h.descent = int16_t(descent);
  h.glyph_table = FONT_HEADER_SIZE;
  h.glyph_bytes = uint16_t((width + 7) / 8 * (ascent + descent));
  h.advance_table = uint16_t(FONT_HEADER_SIZE + 4 * h.glyph_bytes);
  std::vector<uint8_t> image(FONT_HEADER_SIZE);
  const auto glyphs = random_bytes(random, 4 * size_t(h.glyph_bytes));
  image.insert(image.end(), glyphs.begin(), glyphs.end());
  const uint8_t advances[4] = {uint8_t(width), uint8_t(width / 2), 0, uint8_t(width + 3)};
  image.insert(image.end(), advances, advances + 4);
  put_header(image, h);
  return image;
}

// A packed font of 6-row glyphs 'A'..'D': widths 3 and 13, 'C' without a
// bitmap, 'D' 20 dots wide with an advance of 2.
std::vector<uint8_t> packed_font(std::mt19937& random) {
  FontHeader h = test_header(BITMAP_SIGNATURE);
  h.first = 'A';
  h.last = 'D';
  h.layout = LAYOUT_PACKED;
  h.cell_width = 9, h.cell_height = 6, h.ascent = 4, h.descent = 2;
  h.glyph_table = FONT_HEADER_SIZE;
  std::vector<uint8_t> image(FONT_HEADER_SIZE + 4 * sizeof(PackedGlyphEntry));
  const struct { int width, advance; } glyphs[4] = {{3, 4}, {13, 14}, {7, 5}, {20, 2}};
  for (int i = 0; i < 4; ++i) {
    PackedGlyphEntry e{uint16_t(image.size()), uint8_t(glyphs[i].advance),
                       uint8_t(glyphs[i].width)};
    if (i == 2) e.bitmap = 0;
    std::memcpy(&image[FONT_HEADER_SIZE + 4 * size_t(i)], &e, sizeof e);
    if (i == 2) continue;
    const auto rows = random_bytes(random, size_t((glyphs[i].width + 7) / 8 * 6));
    image.insert(image.end(), rows.begin(), rows.end());
  }
  put_header(image, h);
  return image;
}

TEST_F(TextDifferential, EveryModeFaceAndPenMatchesTheReference) {
  struct FontCase {
    const char* name;
    std::vector<uint8_t> image;
    pc::FarPtr at;
  };
  std::vector<uint8_t> top = cell_font(random, 8, 5, 2);
  const FontCase fonts[] = {
      {"8 dots", cell_font(random, 8, 7, 1), FONT},
      {"10 dots", cell_font(random, 10, 6, 3), FONT},
      {"packed", packed_font(random), FONT},
      {"60 dots", cell_font(random, 60, 5, 2), FONT},
      {"70 dots", cell_font(random, 70, 3, 2), FONT},
      {"top of memory", top, pc::FarPtr{uint16_t(0x10000 - top.size()), 0xF000}},
  };
  const unsigned faces[] = {0,
                            FACE_BOLD,
                            FACE_ITALIC,
                            FACE_BOLD | FACE_ITALIC | FACE_PROPORTIONAL,
                            FACE_UNDERLINE,
                            FACE_STRIKEOUT | FACE_PROPORTIONAL,
                            FACE_UNDERLINE | FACE_ITALIC | FACE_BOLD | FACE_STRIKEOUT};
  const ClipRect clips[] = {
      {0, 0, WIDTH - 1, ROWS - 1}, {5, 9, 37, 21}, {11, 3, 44, 40}, {-4, -4, 90, 90}};
  TextRenderer renderer;
  for (const FontCase& f : fonts) {
    load(f.image, f.at);
    state.font = f.at;
    const auto font = BitmapFont::parse(f.image);
    ASSERT_TRUE(font) << f.name;
    for (unsigned face : faces)
      for (int mode = 0; mode < 8; ++mode)
        for (const ClipRect& clip : clips)
          for (int pen = 0; pen < 16; ++pen) {
            state.face = face;
            state.mode = WriteMode(mode);
            state.underline = 1 + (pen + mode) % 3;
            state.underline_gap = pen % 4;
            state.path = pen == 11 ? 900 : 0;
            // Pens 12..15 start runs on the byte grid, where whole bytes
            // take a glyph row.
            const bool on_grid = pen >= 12;
            const int x = on_grid ? 8 * (pen - 11) : 2 + pen + (pen > 8 ? 14 : 0);
            const int y = 8 + (pen * 5) % 13;
            // Even pens draw one character, odd ones and those on the grid
            // a run of three.
            const uint8_t c = uint8_t('A' + (pen + mode) % 4);
            const int count = pen % 2 || on_grid ? 3 : 1;
            scribble();
            std::vector<bool> expected = dots();
            for (int i = 0, rx = x, ry = y; i < count; ++i) {
              const auto [dx, dy] =
                  reference(expected, *font, clip, rx, ry, uint8_t('A' + (c - 'A' + i) % 4));
              rx += dx, ry += dy;
            }
            Surface s = surface();
            if (count == 1) {
              renderer(s, clip, state, x, y, c);
            } else {
              int px = x, py = y, i = 0;
              PenRun run;
              renderer.draw_run(s, clip, state, px, py, run, [&]() -> std::optional<uint8_t> {
                if (i == count) return std::nullopt;
                return uint8_t('A' + (c - 'A' + i++) % 4);
              });
            }
            ASSERT_EQ(dots(), expected)
                << f.name << ", face " << face << ", mode " << mode << ", clip left " << clip.left
                << ", pen (" << x << ", " << y << "), '" << char(c) << "', " << count;
          }
  }
}

}  // namespace
}  // namespace gk::text

namespace gk::text {
namespace {

// The band a run keeps follows the rows asked for: another first row, or
// more rows than it holds, is fetched again.
using RowBand = TextFixture;

TEST_F(RowBand, FollowsTheRowsAskedFor) {
  Surface s = surface();
  RowAddresses rows(s);
  const struct {
    int first, count;
  } asks[] = {{4, 6}, {4, 3}, {7, 6}, {7, 9}, {0, 1}};
  for (const auto& ask : asks) {
    const uint32_t* band = rows.band(ask.first, ask.count);
    for (int i = 0; i < ask.count; ++i)
      EXPECT_EQ(band[i], s.row(ask.first + i)) << "row " << ask.first + i;
  }
}

}  // namespace
}  // namespace gk::text
