// SPDX-License-Identifier: MIT
#pragma once
// The font a text call names, parsed once and kept between characters.
//
// Parsing reads only the image's header (and the image's place in memory):
// every table offset and size it checks comes from there, from its first
// 16 bytes and its last 16 (the name and the reserved bytes between are
// not read). Glyph bytes are
// read from memory when each character is drawn. So the parsed form stays
// right for as long as the font stays at the same address with the same
// header bytes; the cache compares those on every call and parses again
// when they differ. A program that rewrites its glyphs in memory draws what
// it wrote; one that moves the font, changes its size or any other header
// field gets a fresh parse.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "gk/text/font_format.h"
#include "gk/text/text.h"

namespace gk::text {

// A parsed font image of either kind, or neither.
struct LoadedFont {
  FontKind kind = FontKind::None;
  std::optional<BitmapFont> bitmap;
  std::optional<StrokedFont> stroked;
};

// The font at `font`, parsed from memory as it stands.
LoadedFont load_font(const pc::Memory& memory, pc::FarPtr font);

class FontCache {
 public:
  // The font at `font`, from the cache while its address and header bytes
  // are those it was parsed from.
  const LoadedFont& get(const pc::Memory& memory, pc::FarPtr font) {
    if (memory_ == &memory && !font.is_null() && at_ == font.linear() &&
        same_header(memory.span(at_, FONT_HEADER_SIZE).data()))
      return font_;
    return parse(memory, font);
  }
  // Counts the parses: what a caller derived from a font stays good while
  // this stays the same.
  uint32_t generation() const { return generation_; }

 private:
  // The header bytes a parse reads: the layout fields at the start, the
  // metrics at the end.
  static constexpr size_t LEAD = 16, TAIL = 16;
  static_assert(offsetof(FontHeader, glyph_bytes) + sizeof(uint16_t) <= LEAD);
  static_assert(offsetof(FontHeader, cell_width) >= FONT_HEADER_SIZE - TAIL);

  bool same_header(const uint8_t* now) const {
    const uint8_t* kept = header_.data();
    return std::memcmp(kept, now, LEAD) == 0 &&
           std::memcmp(kept + FONT_HEADER_SIZE - TAIL, now + FONT_HEADER_SIZE - TAIL, TAIL) == 0;
  }
  const LoadedFont& parse(const pc::Memory& memory, pc::FarPtr font);

  const pc::Memory* memory_ = nullptr;
  uint32_t at_ = 0;
  std::array<uint8_t, FONT_HEADER_SIZE> header_{};
  LoadedFont font_;
  uint32_t generation_ = 0;
};

}  // namespace gk::text
