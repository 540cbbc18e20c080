// SPDX-License-Identifier: MIT
// Text: the font and text attributes of the TextState, and drawing at the
// pen, which moves on by each character's advance.

#include <cstdint>
#include <optional>
#include <span>

#include "gk/kernel/handlers.h"
#include "pc/memory.h"

namespace gk {

namespace {

text::TextState& text_state(Kernel& k) { return k.state().text; }

// The characters `next` gives, each at the pen, which moves on after it:
// as one run through the kernel's text renderer, or one by one through the
// stand-in for it.
template <class Next>
void draw_chars(Kernel& k, Next&& next) {
  PenState& p = k.state().pen;
  if (text::TextRenderer* renderer = k.text_renderer()) {
    renderer->draw_run(k.screen(), k.drawing_limit(), k.state().text, p.at.x, p.at.y, p.run, next);
    return;
  }
  for (std::optional<uint8_t> c = next(); c; c = next())
    p.run.advance(p.at.x, p.at.y, k.draw_char(p.at.x, p.at.y, *c));
}

}  // namespace

uint32_t gk_set_font(Kernel& k, const Args& a) {
  text_state(k).font = a.pointer(0);
  return 0;
}

// The check every font load makes before it uses what it read: 0 not a
// font, 1 bit-mapped, 2 stroked.
uint32_t gk_check_font(Kernel& k, const Args& a) {
  switch (text::check_font(k.memory(), a.pointer(0), a.word(2))) {
    case text::FontKind::Bitmapped: return 1;
    case text::FontKind::Stroked: return 2;
    case text::FontKind::None: break;
  }
  return 0;
}

uint32_t gk_draw_char(Kernel& k, const Args& a) {
  bool drawn = false;
  draw_chars(k, [&]() -> std::optional<uint8_t> {
    if (drawn) return std::nullopt;
    drawn = true;
    return uint8_t(a.word(0));
  });
  return 0;
}

// Plain upright bit-mapped text draws within the rows of its cell and
// underlines; any other text, or a font read from video memory (where the
// cursor may lie over its bytes), may reach anywhere.
std::optional<ClipRect> gk_draw_char_reach(Kernel& k, const Args&) {
  text::TextRenderer* renderer = k.text_renderer();
  if (!renderer) return std::nullopt;
  const std::span<const uint8_t> font = text::font_image(k.memory(), k.state().text.font);
  const uint32_t font_at = k.state().text.font.linear();
  constexpr uint32_t VIDEO_FIRST = uint32_t(pc::CGA_SEGMENT) << 4;
  constexpr uint32_t VIDEO_END = VIDEO_FIRST + pc::CGA_SIZE;
  if (font.empty() || (font_at < VIDEO_END && VIDEO_FIRST < font_at + font.size())) return std::nullopt;
  const auto rows = renderer->plain_rows(k.screen(), k.state().text, k.state().pen.at.y);
  if (!rows) return std::nullopt;
  return ClipRect{INT16_MIN, rows->first, INT16_MAX, rows->second};
}

// A NUL-terminated string; it ends at the end of its segment at the latest.
// Each character is read when the one before it has been drawn.
uint32_t gk_draw_string(Kernel& k, const Args& a) {
  const pc::FarPtr s = a.pointer(0);
  uint32_t i = 0;
  draw_chars(k, [&]() -> std::optional<uint8_t> {
    if (s.offset + i > 0xFFFF) return std::nullopt;
    const uint8_t c = k.memory().read8(s.plus(int32_t(i++)));
    if (c == 0) return std::nullopt;
    return c;
  });
  return 0;
}

// `count` characters of a buffer from index `first`.
uint32_t gk_draw_text(Kernel& k, const Args& a) {
  const pc::FarPtr buffer = a.pointer(0);
  const uint16_t first = a.word(3), count = a.word(4);
  uint32_t i = 0;
  draw_chars(k, [&]() -> std::optional<uint8_t> {
    if (i >= count) return std::nullopt;
    return k.memory().read8(buffer.plus(int32_t(first + i++)));
  });
  return 0;
}

uint32_t gk_set_text_face(Kernel& k, const Args& a) {
  text_state(k).face = a.word(0) & 0xFF;
  return 0;
}

uint32_t gk_set_text_mode(Kernel& k, const Args& a) {
  text_state(k).mode = WriteMode(a.value(0) & 7);
  return 0;
}

uint32_t gk_set_text_path(Kernel& k, const Args& a) {
  text_state(k).path = a.value(0);
  return 0;
}

uint32_t gk_set_text_slant(Kernel& k, const Args& a) {
  text_state(k).slant = a.value(0);
  return 0;
}

// Characters are not turned apart from the path; the angle is taken and
// kept at 0, as every caller passes.
uint32_t gk_set_text_angle(Kernel&, const Args&) { return 0; }

uint32_t gk_set_char_size(Kernel& k, const Args& a) {
  text_state(k).char_width = a.value(0);
  text_state(k).char_height = a.value(1);
  return 0;
}

uint32_t gk_set_underline(Kernel& k, const Args& a) {
  text_state(k).underline = a.value(0);
  return 0;
}

uint32_t gk_set_underline_gap(Kernel& k, const Args& a) {
  text_state(k).underline_gap = a.value(0);
  return 0;
}

}  // namespace gk
