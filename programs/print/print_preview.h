// SPDX-License-Identifier: MIT
#pragma once
// The "Print Preview": the whole page at half width and a quarter height,
// framed where the Shifter's map lies. F1 runs the Shifter over it; Enter
// (or the right button in the Shifter) ends it with the window redrawn from
// the page and saved as the UNDO copy.
//
// The reduced image is built in ScreenSave, 178 lines of 80 bytes: line L
// is page row 4 L, and its bytes 16..75 (dots 128..607) hold the page's
// odd-numbered dots (1, 3, 5, 7 from the left of each byte), so a page byte
// pair becomes one byte. Everything else is blank.

namespace vellomatic {

void print_preview();

// Builds the reduced page in ScreenSave, drawing the progress digits on the
// way.
void build_preview_image();

}  // namespace vellomatic
