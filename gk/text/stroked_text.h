// SPDX-License-Identifier: MIT
#pragma once
// Drawing one character of a stroked font: the strokes scaled to the
// character size, slanted, and turned to the text path.

#include "gk/text/font_format.h"
#include "gk/text/text.h"

namespace gk::text {

// Character sizes are taken in 1..STROKE_SIZE_MAX dots; a size of 0 or less
// draws nothing and does not move the pen.
inline constexpr int STROKE_SIZE_MAX = 1000;

Advance draw_stroked_char(Surface& surface, const ClipRect& clip, const TextState& state,
                          const StrokedFont& font, int x, int y, uint8_t c);

}  // namespace gk::text
