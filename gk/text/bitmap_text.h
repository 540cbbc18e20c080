// SPDX-License-Identifier: MIT
#pragma once
// Drawing one character of a bit-mapped font with the text face, the
// underline, the path and the write mode of a TextState.

#include "gk/text/font_format.h"
#include "gk/text/row_addresses.h"
#include "gk/text/text.h"
#include "gk/text/text_path.h"

namespace gk::text {

// Rows of the underline below the baseline for the kinds 1..3: single,
// double (two rows with a row between), dotted (every other dot).
inline constexpr int UNDERLINE_KINDS = 3;
inline constexpr int UNDERLINE_GAP_MAX = 3;

// Everything about drawing characters that comes from the font's metrics
// and the text state, not from the character: the same for a whole run.
struct BitmapStyle {
  int ascent = 0, descent = 0, cell_width = 0;
  bool bold = false, italic = false, proportional = false;
  int underline_kind = 0;
  int underline_rows[2] = {0, 0};  // v of the underline rows; kind 2 uses both
  int strike_row = 0;              // v of the strikeout row
  bool strike = false;
  bool lines = false;  // an underline or a strikeout
  int bottom = 0;      // lowest v that may carry a dot
  Quadrant quadrant = Quadrant::Right;
  WriteMode mode = N_OVERLAY;
};

BitmapStyle bitmap_style(const FontMetrics& metrics, const TextState& state);

// `rows` keeps the surface's row addresses between the characters of a run.
Advance draw_bitmap_char(Surface& surface, const ClipRect& clip, const BitmapStyle& style,
                         const BitmapFont& font, int x, int y, uint8_t c, RowAddresses& rows);

inline Advance draw_bitmap_char(Surface& surface, const ClipRect& clip, const TextState& state,
                                const BitmapFont& font, int x, int y, uint8_t c) {
  RowAddresses rows(surface);
  return draw_bitmap_char(surface, clip, bitmap_style(font.metrics(), state), font, x, y, c, rows);
}

}  // namespace gk::text
