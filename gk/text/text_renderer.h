#pragma once
// draw_char for a run of calls, as the kernel makes them: the font is
// parsed once and kept until it moves or its header changes, and the style
// drawn from the text state is kept until the state changes, so each
// character costs little more than its own dots.

#include "gk/text/bitmap_text.h"
#include "gk/text/font_cache.h"
#include "gk/text/text.h"

namespace gk::text {

class TextRenderer {
 public:
  Advance operator()(Surface& surface, const ClipRect& clip, const TextState& state, int x, int y,
                     uint8_t c);

 private:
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
