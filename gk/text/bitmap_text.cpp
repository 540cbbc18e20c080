// SPDX-License-Identifier: MIT
#include "gk/text/bitmap_text.h"

#include <algorithm>

#include "gk/text/glyph_layout.h"
#include "gk/text/text_path.h"

namespace gk::text {

// Draws one character of a bit-mapped font, deciding dot by dot in a frame with the pen at the
// origin, u along the baseline and v growing downwards. What depends only on metrics and text
// state goes into a BitmapStyle first, so a whole run can share it. Upright text is handed to
// draw_upright; the other directions walk the rows here, turn each dot about the pen and test it
// for ink, line or background.
BitmapStyle bitmap_style(const FontMetrics& m, const TextState& state) {
  BitmapStyle s;
  s.ascent = m.ascent;
  s.descent = m.descent;
  s.cell_width = m.cell_width;
  s.bold = state.face & FACE_BOLD;
  s.italic = state.face & FACE_ITALIC;
  s.proportional = state.face & FACE_PROPORTIONAL;
  s.bottom = m.descent;
  if ((state.face & FACE_UNDERLINE) && state.underline >= 1 && state.underline <= UNDERLINE_KINDS) {
    s.underline_kind = state.underline;
    const int first = 1 + std::clamp(state.underline_gap, 0, UNDERLINE_GAP_MAX);
    s.underline_rows[0] = first;
    // Kind 2 leaves one row free: gap 1 gives rows 2 and 4. Other kinds repeat the row, so
    // line_dot can test both entries.
    s.underline_rows[1] = s.underline_kind == 2 ? first + 2 : first;
    s.bottom = std::max(s.bottom, s.underline_rows[1]);
  }
  s.strike = state.face & FACE_STRIKEOUT;
  s.strike_row = -((m.ascent - 1) / 3);
  s.lines = s.strike || s.underline_kind != 0;
  s.quadrant = quadrant_of(state.path);
  s.mode = state.mode;
  return s;
}

namespace {

bool glyph_dot(const Layout& l, int u, int v) {
  const int column = u - shear(l, v);
  // The baseline v = 0 is glyph row ascent - 1, and v = 1 - ascent is row 0.
  const int row = v + l.ascent - 1;
  return l.glyph.dot(column, row) || (l.bold && l.glyph.dot(column - 1, row));
}

bool line_dot(const Layout& l, int u, int v, int x, int y) {
  if (u < 0 || u >= l.advance) return false;
  if (l.strike && v == l.strike_row) return true;
  if (l.underline_kind == 0 || (v != l.underline_rows[0] && v != l.underline_rows[1])) return false;
  // Parity comes from surface coordinates, not u, so the dotted pattern runs on unbroken from one
  // character to the next.
  return l.underline_kind != 3 || ((x + y) & 1) == 0;
}

// The dots whose background a Replace or inverse mode writes: the sheared
// cell over the advance, and the band down to the underline.
bool in_cell(const Layout& l, int u, int v) {
  if (v > l.descent) return u >= 0 && u < l.advance;
  const int column = u - shear(l, v);
  return column >= 0 && column < l.advance;
}

}  // namespace

void draw_glyph_dot(Surface& surface, const ClipRect& clip, const Layout& l, int u, int v, int x,
                    int y) {
  const bool on = glyph_dot(l, u, v) || line_dot(l, u, v, x, y);
  if (on || (writes_background(l.mode) && in_cell(l, u, v)))
    apply_dot(surface, clip, x, y, on, l.mode);
}

Advance draw_bitmap_char(Surface& surface, const ClipRect& clip, const BitmapStyle& style,
                         const BitmapFont& font, int x, int y, uint8_t c, RowAddresses& rows) {
  const Quadrant q = style.quadrant;
  if (q == Quadrant::Right) return draw_upright(surface, clip, style, font, x, y, c, rows);
  const Layout l(style, font.glyph(c));
  for (int v = 1 - l.ascent; v <= l.bottom; ++v) {
    const auto [u_first, u_last] = row_span(l, shear(l, v));
    for (int u = u_first; u < u_last; ++u) {
      const DotXY d = turn(q, u, v);
      draw_glyph_dot(surface, clip, l, u, v, x + d.x, y + d.y);
    }
  }
  // The pen step is turned like the dots, so the next character follows along the same path.
  const DotXY step = turn(q, l.advance, 0);
  return Advance{step.x, step.y};
}

}  // namespace gk::text
