#include "gk/text/bitmap_text.h"

#include <algorithm>

#include "gk/text/text_path.h"

namespace gk::text {
namespace {

// Rounds towards minus infinity, so the italic shear runs on evenly through
// the baseline.
constexpr int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Everything about one character that does not depend on the dot.
struct Layout {
  BitmapGlyph glyph;
  int ascent = 0, descent = 0;
  int advance = 0;
  bool bold = false, italic = false;
  int underline_kind = 0;
  int underline_rows[2] = {0, 0};  // v of the underline rows; kind 2 uses both
  int strike_row = 0;              // v of the strikeout row
  bool strike = false;
  int bottom = 0;                  // lowest v that may carry a dot
};

Layout lay_out(const BitmapFont& font, const TextState& state, uint8_t c) {
  const FontMetrics& m = font.metrics();
  Layout l;
  l.glyph = font.glyph(c);
  l.ascent = m.ascent;
  l.descent = m.descent;
  l.bold = state.face & FACE_BOLD;
  l.italic = state.face & FACE_ITALIC;
  const bool proportional = state.face & FACE_PROPORTIONAL;
  l.advance = proportional ? l.glyph.advance + (l.bold ? 1 : 0) : m.cell_width;
  l.bottom = m.descent;
  if ((state.face & FACE_UNDERLINE) && state.underline >= 1 && state.underline <= UNDERLINE_KINDS) {
    l.underline_kind = state.underline;
    const int first = 1 + std::clamp(state.underline_gap, 0, UNDERLINE_GAP_MAX);
    l.underline_rows[0] = first;
    l.underline_rows[1] = l.underline_kind == 2 ? first + 2 : first;
    l.bottom = std::max(l.bottom, l.underline_rows[1]);
  }
  l.strike = state.face & FACE_STRIKEOUT;
  l.strike_row = -((m.ascent - 1) / 3);
  return l;
}

// The italic shear: rows above the baseline lean right, one dot every two rows.
int shear(const Layout& l, int v) { return l.italic ? floor_div(-v, 2) : 0; }

bool glyph_dot(const Layout& l, int u, int v) {
  const int column = u - shear(l, v);
  const int row = v + l.ascent - 1;
  return l.glyph.dot(column, row) || (l.bold && l.glyph.dot(column - 1, row));
}

bool line_dot(const Layout& l, int u, int v, DotXY at) {
  if (u < 0 || u >= l.advance) return false;
  if (l.strike && v == l.strike_row) return true;
  if (l.underline_kind == 0 || (v != l.underline_rows[0] && v != l.underline_rows[1])) return false;
  return l.underline_kind != 3 || ((at.x + at.y) & 1) == 0;
}

// The dots whose background a Replace or inverse mode writes: the sheared
// cell over the advance, and the band down to the underline.
bool in_cell(const Layout& l, int u, int v) {
  if (v > l.descent) return u >= 0 && u < l.advance;
  const int column = u - shear(l, v);
  return column >= 0 && column < l.advance;
}

// Modes in which a background dot (source 0) can change the destination.
bool writes_background(WriteMode mode) { return mode == N_REPLACE || (mode & 4); }

}  // namespace

Advance draw_bitmap_char(Surface& surface, const ClipRect& clip, const TextState& state,
                         const BitmapFont& font, int x, int y, uint8_t c) {
  const Layout l = lay_out(font, state, c);
  const Quadrant q = quadrant_of(state.path);
  const bool background = writes_background(state.mode);
  const int ink_right = l.glyph.width + (l.bold ? 1 : 0);
  for (int v = 1 - l.ascent; v <= l.bottom; ++v) {
    const int s = shear(l, v);
    const int u_first = std::min(0, s);
    const int u_last = std::max(l.advance, s + std::max(ink_right, l.advance));
    for (int u = u_first; u < u_last; ++u) {
      const DotXY d = turn(q, u, v);
      const DotXY at{x + d.x, y + d.y};
      const bool on = glyph_dot(l, u, v) || line_dot(l, u, v, at);
      if (on || (background && in_cell(l, u, v)))
        apply_dot(surface, clip, at.x, at.y, on, state.mode);
    }
  }
  const DotXY step = turn(q, l.advance, 0);
  return Advance{step.x, step.y};
}

}  // namespace gk::text
