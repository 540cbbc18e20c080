// SPDX-License-Identifier: MIT
#pragma once
// The transforms of the whole page: each takes the screen into the page
// first and redraws the window from the page afterwards.

namespace vellomatic {

void invert_page();           // every dot complemented
void flip_page_vertical();    // row r exchanged with row 695 - r
void flip_page_horizontal();  // each row mirrored left to right

// A byte with its bit order reversed (bit 7 to bit 0, bit 6 to bit 1...).
unsigned char reverse_bits(unsigned char byte);

}  // namespace vellomatic
