// SPDX-License-Identifier: MIT
#pragma once
// Shorthands for the metrics the text mode's rules use: w and h of the
// current bit-mapped font, W and H of the stroked font, and lead(n), the
// room below the baseline that a new line leaves.

#include "programs/text/text_settings.h"

namespace vellomatic::metrics {

inline bool mapped() { return font_kind != STROKED; }
inline int w() { return text_settings.cell_width; }
inline int h() { return text_settings.cell_height; }
inline int W() { return text_settings.stroke_width; }
inline int H() { return text_settings.stroke_height; }
inline int lead(int n) { return (2 * n) / 8; }

// An elected font whose cell exceeds 32 dots types plain.
inline constexpr int LARGE_CELL = 32;
inline bool large_elected() {
  return font_kind == ELECTED_MAP && (h() > LARGE_CELL || w() > LARGE_CELL);
}

}  // namespace vellomatic::metrics
