// SPDX-License-Identifier: MIT
#pragma once
// A line of text over the foot of the picture, for what the window says
// where no title bar shows it (full screen): the CGA's own 8 x 8 glyphs,
// each dot a square block as large as the picture allows (at least one
// pixel, a line of about 90 characters across), lit on a dark band.

#include <cstdint>
#include <string_view>

#include "host/window/picture/picture_scaler.h"

namespace host {

// The size of one glyph dot in a picture of `width` x `height` pixels.
int notice_dot_size(int width, int height);

// Draws `text` on a band across the bottom of `pixels` (`pitch` pixels a
// row, `width` x `height`), centred; a text wider than the band ends in
// "..." where it is cut. Returns the rows drawn.
RowSpan draw_notice_strip(uint32_t* pixels, int pitch, int width, int height, std::string_view text,
                          uint32_t lit, uint32_t dark);

}  // namespace host
