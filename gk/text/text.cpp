#include "gk/text/text.h"

namespace gk::text {

// Placeholder until the font formats land: no font is recognised.
FontKind font_kind(const pc::Memory&, pc::FarPtr) { return FontKind::None; }

Advance draw_char(Surface&, const ClipRect&, const TextState&, int, int, uint8_t) { return {}; }

}  // namespace gk::text
