// SPDX-License-Identifier: MIT
#include "gk/text/text.h"

#include <cstddef>

#include "gk/text/bitmap_text.h"
#include "gk/text/font_format.h"
#include "gk/text/glyph_layout.h"
#include "gk/text/stroked_text.h"
#include "gk/text/text_renderer.h"

namespace gk::text {

// Finds font images in PC memory and sends each character to the bit-mapped or the stroked drawing
// code, by the kind that parsing gives. TextRenderer takes its font from a cache and rebuilds its
// style only when the cache's generation differs from the one noted with the style. PenRun turns
// the returned advances into pen positions and carries the fraction of a dot from one character to
// the next.
std::span<const uint8_t> font_image(const pc::Memory& memory, pc::FarPtr font) {
  const uint32_t at = font.linear();
  if (font.is_null() || at + FONT_HEADER_SIZE > pc::MEMORY_SIZE) return {};
  const uint32_t size = memory.read16(at + offsetof(FontHeader, image_size));
  if (size < FONT_HEADER_SIZE || at + size > pc::MEMORY_SIZE) return {};
  return memory.span(at, size);
}

FontKind font_kind(const pc::Memory& memory, pc::FarPtr font) {
  return load_font(memory, font).kind;
}

FontKind check_font(const pc::Memory& memory, pc::FarPtr font, uint32_t size) {
  const uint32_t at = font.linear();
  if (font.is_null() || size > pc::MEMORY_SIZE - at) return FontKind::None;
  const auto buffer = memory.span(at, size);
  if (BitmapFont::parse(buffer)) return FontKind::Bitmapped;
  if (StrokedFont::parse(buffer)) return FontKind::Stroked;
  return FontKind::None;
}

Advance draw_loaded_char(Surface& surface, const ClipRect& clip, const TextState& state,
                         const LoadedFont& font, int x, int y, uint8_t c) {
  switch (font.kind) {
    case FontKind::Bitmapped: return draw_bitmap_char(surface, clip, state, *font.bitmap, x, y, c);
    case FontKind::Stroked: return draw_stroked_char(surface, clip, state, *font.stroked, x, y, c);
    case FontKind::None: break;
  }
  return {};
}

Advance draw_char(Surface& surface, const ClipRect& clip, const TextState& state, int x, int y,
                  uint8_t c) {
  return draw_loaded_char(surface, clip, state, load_font(surface.memory(), state.font), x, y, c);
}

bool TextRenderer::plain_run_may_start(Surface& surface, const TextState& state, int y) {
  const LoadedFont& font = fonts_.get(surface.memory(), state.font);
  if (font.kind != FontKind::Bitmapped) return false;
  take_style(font, state);
  return PlainRun::suits(style_) &&
         run_cannot_reach(surface, style_, y, state.font.linear(), FONT_HEADER_SIZE);
}

// Needs a bit-mapped font just fetched from fonts_: the metrics are read through font.bitmap, and
// the generation noted here must belong to that parse. A changed state forces a rebuild too, as
// take_state sets styled_generation_ one below the current generation.
void TextRenderer::take_style(const LoadedFont& font, const TextState& state) {
  if (styled_generation_ == fonts_.generation()) return;
  style_ = bitmap_style(font.bitmap->metrics(), state);
  styled_generation_ = fonts_.generation();
}

Advance TextRenderer::draw(Surface& surface, const ClipRect& clip, const TextState& state, int x,
                           int y, uint8_t c, RowAddresses& rows) {
  // The font is checked for every character: drawing one may rewrite a
  // font that lies in the bitmap.
  const LoadedFont& font = fonts_.get(surface.memory(), state.font);
  if (font.kind != FontKind::Bitmapped)
    return draw_loaded_char(surface, clip, state, font, x, y, c);
  take_style(font, state);
  if (style_.quadrant == Quadrant::Right)
    return draw_upright(surface, clip, style_, *font.bitmap, x, y, c, rows);
  return draw_bitmap_char(surface, clip, style_, *font.bitmap, x, y, c, rows);
}

namespace {
// Rounds to the nearest dot, halves away from zero, by working on the magnitude: 128 gives 1 and
// -128 gives -1.
int whole_dots(int64_t fine) {
  return int(fine >= 0 ? (fine + FINE_PER_DOT / 2) / FINE_PER_DOT
                      : -((-fine + FINE_PER_DOT / 2) / FINE_PER_DOT));
}
}  // namespace

// Three steps of fine_dx 100 from x = 0 add up to 100, 200 and 300, so x becomes 0, 1 and 1;
// rounding each step alone would leave it at 0.
void PenRun::advance_exactly(int& x, int& y, const Advance& step) {
  if (!active_ || x != left_x_ || y != left_y_) {
    active_ = true;
    fine_x_ = int64_t(x) * FINE_PER_DOT;
    fine_y_ = int64_t(y) * FINE_PER_DOT;
  }
  // One nonzero fine part puts both axes on the fine values, so a zero fine_dy then means no move
  // in y, whatever dy holds.
  const bool fine = step.fine_dx != 0 || step.fine_dy != 0;
  fine_x_ += fine ? step.fine_dx : step.dx * FINE_PER_DOT;
  fine_y_ += fine ? step.fine_dy : step.dy * FINE_PER_DOT;
  x = left_x_ = whole_dots(fine_x_);
  y = left_y_ = whole_dots(fine_y_);
  whole_ = fine_x_ == int64_t(x) * FINE_PER_DOT && fine_y_ == int64_t(y) * FINE_PER_DOT;
}

}  // namespace gk::text
