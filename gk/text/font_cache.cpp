// SPDX-License-Identifier: MIT
#include "gk/text/font_cache.h"

#include <cstring>

namespace gk::text {

// Loads a font by trying the bit-mapped parser, then the stroked one, and keeps the last result
// with the header bytes that FontCache::get compares.
LoadedFont load_font(const pc::Memory& memory, pc::FarPtr font) {
  LoadedFont out;
  const auto image = font_image(memory, font);
  if ((out.bitmap = BitmapFont::parse(image)))
    out.kind = FontKind::Bitmapped;
  else if ((out.stroked = StrokedFont::parse(image)))
    out.kind = FontKind::Stroked;
  return out;
}

const LoadedFont& FontCache::parse(const pc::Memory& memory, pc::FarPtr font) {
  const uint32_t at = font.linear();
  if (font.is_null() || at > pc::MEMORY_SIZE - FONT_HEADER_SIZE) {
    // No header to compare against: nothing is kept.
    ++generation_;
    // Makes the next get() miss, since no caller's memory has a null address.
    memory_ = nullptr;
    font_ = LoadedFont{};
    return font_;
  }
  memory_ = &memory;
  at_ = at;
  // Kept even if parsing fails, so the failure is cached too.
  std::memcpy(header_.data(), memory.span(at, FONT_HEADER_SIZE).data(), FONT_HEADER_SIZE);
  font_ = load_font(memory, font);
  ++generation_;
  return font_;
}

}  // namespace gk::text
