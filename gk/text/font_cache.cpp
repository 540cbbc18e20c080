#include "gk/text/font_cache.h"

#include <cstddef>
#include <cstring>

namespace gk::text {

LoadedFont load_font(const pc::Memory& memory, pc::FarPtr font) {
  LoadedFont out;
  const auto image = font_image(memory, font);
  if ((out.bitmap = BitmapFont::parse(image)))
    out.kind = FontKind::Bitmapped;
  else if ((out.stroked = StrokedFont::parse(image)))
    out.kind = FontKind::Stroked;
  return out;
}

namespace {

// The header bytes a parse reads: the layout fields at the start, the
// metrics at the end.
constexpr size_t LEAD = 16, TAIL = 16;
static_assert(offsetof(FontHeader, glyph_bytes) + sizeof(uint16_t) <= LEAD);
static_assert(offsetof(FontHeader, cell_width) >= FONT_HEADER_SIZE - TAIL);

bool same_header(const uint8_t* a, const uint8_t* b) {
  return std::memcmp(a, b, LEAD) == 0 &&
         std::memcmp(a + FONT_HEADER_SIZE - TAIL, b + FONT_HEADER_SIZE - TAIL, TAIL) == 0;
}

}  // namespace

bool FontCache::holds(const pc::Memory& memory, uint32_t at) const {
  return memory_ == &memory && at_ == at &&
         same_header(header_.data(), memory.span(at, FONT_HEADER_SIZE).data());
}

const LoadedFont& FontCache::get(const pc::Memory& memory, pc::FarPtr font) {
  const uint32_t at = font.linear();
  if (font.is_null() || at > pc::MEMORY_SIZE - FONT_HEADER_SIZE) {
    // No header to compare against: nothing is kept.
    if (memory_) ++generation_;
    memory_ = nullptr;
    font_ = LoadedFont{};
    return font_;
  }
  if (holds(memory, at)) return font_;
  memory_ = &memory;
  at_ = at;
  std::memcpy(header_.data(), memory.span(at, FONT_HEADER_SIZE).data(), FONT_HEADER_SIZE);
  font_ = load_font(memory, font);
  ++generation_;
  return font_;
}

}  // namespace gk::text
