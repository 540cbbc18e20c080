#include "gk/text/text.h"

#include <cstddef>

#include "gk/text/bitmap_text.h"
#include "gk/text/font_format.h"
#include "gk/text/stroked_text.h"

namespace gk::text {

std::span<const uint8_t> font_image(const pc::Memory& memory, pc::FarPtr font) {
  const uint32_t at = font.linear();
  if (font.is_null() || at + FONT_HEADER_SIZE > pc::MEMORY_SIZE) return {};
  const uint32_t size = memory.read16(at + offsetof(FontHeader, image_size));
  if (size < FONT_HEADER_SIZE || at + size > pc::MEMORY_SIZE) return {};
  return memory.span(at, size);
}

FontKind font_kind(const pc::Memory& memory, pc::FarPtr font) {
  const auto image = font_image(memory, font);
  if (BitmapFont::parse(image)) return FontKind::Bitmapped;
  if (StrokedFont::parse(image)) return FontKind::Stroked;
  return FontKind::None;
}

Advance draw_char(Surface& surface, const ClipRect& clip, const TextState& state, int x, int y,
                  uint8_t c) {
  const auto image = font_image(surface.memory(), state.font);
  if (const auto font = BitmapFont::parse(image))
    return draw_bitmap_char(surface, clip, state, *font, x, y, c);
  if (const auto font = StrokedFont::parse(image))
    return draw_stroked_char(surface, clip, state, *font, x, y, c);
  return {};
}

}  // namespace gk::text
