#pragma once
// Drawing one character of a bit-mapped font with the text face, the
// underline, the path and the write mode of a TextState.

#include "gk/text/font_format.h"
#include "gk/text/text.h"

namespace gk::text {

// Rows of the underline below the baseline for the kinds 1..3: single,
// double (two rows with a row between), dotted (every other dot).
inline constexpr int UNDERLINE_KINDS = 3;
inline constexpr int UNDERLINE_GAP_MAX = 3;

Advance draw_bitmap_char(Surface& surface, const ClipRect& clip, const TextState& state,
                         const BitmapFont& font, int x, int y, uint8_t c);

}  // namespace gk::text
