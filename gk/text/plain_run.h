// SPDX-License-Identifier: MIT
#pragma once
// A run of plain roman upright characters (no italic, underline or
// strikeout) on one baseline, as most text is drawn: the limit, the rows
// the characters cover and their addresses are worked out once for the
// run, and a glyph whose rows are one byte wide is drawn by a loop made
// for it. Any other character goes the general upright way.

#include <cstdint>

#include "gk/text/bitmap_text.h"

namespace gk::text {

class PlainRun {
 public:
  // True when `style` draws plain roman upright text, which this run draws.
  static bool suits(const BitmapStyle& style) {
    return style.quadrant == Quadrant::Right && !style.italic && !style.lines;
  }

  // For characters in `style` (one that suits) on baseline y.
  PlainRun(Surface& surface, const ClipRect& clip, const BitmapStyle& style,
           const BitmapFont& font, int y, RowAddresses& rows);

  int baseline() const { return y_; }
  // Draws `c` with the pen at (x, baseline()).
  Advance draw(int x, uint8_t c);

 private:
  Surface& surface_;
  const ClipRect& clip_;
  const BitmapStyle& style_;
  const BitmapFont& font_;
  RowAddresses& rows_;
  int y_ = 0;
  ClipRect limit_{};
  bool empty_ = true;    // no dot of the run can lie inside the limit
  int first_row_ = 0;    // the glyph row drawn first, and the count of rows
  int count_ = 0;
  const uint32_t* row_at_ = nullptr;
  uint8_t* memory_ = nullptr;
};

// True when no character drawn upright in `style` on baseline y writes a
// byte of [at, at + size): such a character writes only inside the
// surface's rows y + 1 - ascent .. y + bottom, each within its own
// bytes_per_row bytes, so bytes outside those rows stay as they are for
// the whole run.
bool run_cannot_reach(const Surface& surface, const BitmapStyle& style, int y, uint32_t at,
                      uint32_t size);

}  // namespace gk::text
