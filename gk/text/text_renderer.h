// SPDX-License-Identifier: MIT
#pragma once
// draw_char for a run of calls, as the kernel makes them: the font is
// parsed once and kept until it moves or its header changes, and the style
// drawn from the text state is kept until the state changes, so each
// character costs little more than its own dots. A string drawn as one run
// checks the state once for all its characters.

#include <optional>
#include <utility>

#include "gk/text/bitmap_text.h"
#include "gk/text/font_cache.h"
#include "gk/text/plain_run.h"
#include "gk/text/text.h"

namespace gk::text {

class TextRenderer {
 public:
  Advance operator()(Surface& surface, const ClipRect& clip, const TextState& state, int x, int y,
                     uint8_t c) {
    take_state(state);
    RowAddresses rows(surface);
    return draw(surface, clip, state, x, y, c, rows);
  }

  // The characters that `next` gives (the next code, or nothing at the
  // end), each drawn at the pen (x, y), which `run` moves on after it.
  // Each code is asked for after the character before it was drawn.
  template <class Next>
  void draw_run(Surface& surface, const ClipRect& clip, const TextState& state, int& x, int& y,
                PenRun& run, Next&& next) {
    take_state(state);
    RowAddresses rows(surface);
    std::optional<uint8_t> c = next();
    if (c && plain_run_may_start(surface, state, y)) {
      // Upright characters move the pen along the baseline only.
      PlainRun plain(surface, clip, style_, *fonts_.get(surface.memory(), state.font).bitmap, y,
                     rows);
      for (; c && y == plain.baseline(); c = next()) run.advance(x, y, plain.draw(x, *c));
    }
    for (; c; c = next()) run.advance(x, y, draw(surface, clip, state, x, y, *c, rows));
  }

  // The first and last surface rows that a character drawn on baseline y
  // in `state` can write, when it is drawn as plain upright text (see
  // plain_run_may_start); nothing otherwise.
  std::optional<std::pair<int, int>> plain_rows(Surface& surface, const TextState& state, int y) {
    take_state(state);
    if (!plain_run_may_start(surface, state, y)) return std::nullopt;
    return std::pair{y + 1 - style_.ascent, y + style_.bottom};
  }

 private:
  void take_state(const TextState& state) {
    if (!(styled_ == state)) {
      styled_ = state;
      styled_generation_ = fonts_.generation() - 1;
    }
  }
  // True when the state's font is bit-mapped, its style suits a PlainRun,
  // and no character of a run on baseline y can rewrite the font's header:
  // then the font as parsed now stays right for the whole run, and its
  // characters need not check it one by one.
  bool plain_run_may_start(Surface& surface, const TextState& state, int y);
  // The style for `font` (bit-mapped) in the state taken last.
  void take_style(const LoadedFont& font, const TextState& state);
  // One character in the state taken last.
  Advance draw(Surface& surface, const ClipRect& clip, const TextState& state, int x, int y,
               uint8_t c, RowAddresses& rows);

  FontCache fonts_;
  // The style of bit-mapped text for the state and the parse it came from.
  TextState styled_;
  uint32_t styled_generation_ = 0;
  BitmapStyle style_;
};

// Draws `c` in a font already parsed; draw_char and TextRenderer both end here.
Advance draw_loaded_char(Surface& surface, const ClipRect& clip, const TextState& state,
                         const LoadedFont& font, int x, int y, uint8_t c);

}  // namespace gk::text
