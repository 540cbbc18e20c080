// SPDX-License-Identifier: MIT
#pragma once
// Drawing text from a font image in PC memory: bit-mapped (.FNT) or stroked
// (.VEC) images, told apart by the image itself. The kernel's text
// operations keep a TextState and call draw_char for every character.

#include <cstdint>
#include <span>

#include "gk/raster/surface.h"
#include "pc/memory.h"

namespace gk::text {

enum Face : unsigned {
  FACE_BOLD = 0x01,
  FACE_ITALIC = 0x02,
  FACE_UNDERLINE = 0x04,
  FACE_STRIKEOUT = 0x08,
  FACE_PROPORTIONAL = 0x80,
};

struct TextState {
  pc::FarPtr font;         // the current font image; null draws nothing
  unsigned face = 0;       // Face bits
  int underline = 1;       // underline kind 1..3 when FACE_UNDERLINE (0 off)
  int underline_gap = 0;   // 0..3 dots between baseline and underline
  int path = 0;            // direction of writing, tenths of a degree
  int slant = 0;           // stroked fonts: slant, tenths of a degree
  int char_width = 0;      // stroked fonts: size in points
  int char_height = 0;
  WriteMode mode = N_OVERLAY;

  friend bool operator==(const TextState&, const TextState&) = default;
};

// How far the pen moves after a character, in whole dots. A stroked font
// along a slanted path moves by fractions of a dot too: `fine_dx`/`fine_dy`
// then give the exact advance in 1/256 dots, so that a caller drawing a run
// of characters can keep the remainders instead of letting them add up.
// Both 0 means the whole-dot advance is exact.
struct Advance {
  int dx = 0, dy = 0;
  int fine_dx = 0, fine_dy = 0;
};
inline constexpr int FINE_PER_DOT = 256;

// A run of characters drawn one after another: it keeps the run's exact
// position so that fractional advances along a slanted path do not drift.
// A pen that was moved elsewhere in between starts a new run where it
// stands.
class PenRun {
 public:
  // Moves the pen (x, y) on by `step`.
  void advance(int& x, int& y, const Advance& step) {
    if (step.fine_dx == 0 && step.fine_dy == 0 && whole_ && x == left_x_ && y == left_y_) {
      // Whole dots from a whole dot: no remainder to keep.
      x = left_x_ = x + step.dx;
      y = left_y_ = y + step.dy;
      fine_x_ = int64_t(x) * FINE_PER_DOT;
      fine_y_ = int64_t(y) * FINE_PER_DOT;
      return;
    }
    advance_exactly(x, y, step);
  }

 private:
  void advance_exactly(int& x, int& y, const Advance& step);

  bool active_ = false;
  bool whole_ = false;           // active, and the exact position is a whole dot
  int left_x_ = 0, left_y_ = 0;  // the pen as the last advance left it
  // In 1/256 dots: 64 bits, as a long run of characters takes the pen
  // past what 32 bits hold at that scale.
  int64_t fine_x_ = 0, fine_y_ = 0;
};

enum class FontKind { None, Bitmapped, Stroked };
FontKind font_kind(const pc::Memory& memory, pc::FarPtr font);
// The font check of every font load: the kind of the image that fills the
// first `size` bytes at `font`, or None when those bytes are not a whole,
// valid image of either kind (random bytes, an image that claims more
// bytes than the buffer holds, a header field out of what the kernel draws).
FontKind check_font(const pc::Memory& memory, pc::FarPtr font, uint32_t size);

// The bytes of the font image at `font` as its header gives their count, or
// an empty span when the header does not fit in memory or its size does not.
std::span<const uint8_t> font_image(const pc::Memory& memory, pc::FarPtr font);

// Draws `c` with its baseline-left point at pen (x, y) on `surface`, inside
// `clip`, and returns the advance along the path: the glyph's width for a
// proportional face, else the cell width. The font is parsed for this one
// character; TextRenderer (text_renderer.h) keeps it between characters.
Advance draw_char(Surface& surface, const ClipRect& clip, const TextState& state, int x, int y,
                  uint8_t c);

}  // namespace gk::text
