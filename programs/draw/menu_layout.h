// SPDX-License-Identifier: MIT
#pragma once
// The common layout of the graphics mode's boxes: a frame from (0,32), the
// title and its dashes, up to eight lines each with a line box (the target
// of a click) and a mark box inside it, and the buttons framed where their
// hit rectangles are.

#include <cstdint>

#include "programs/kernel/gk.h"

namespace vellomatic {

inline constexpr int16_t CHOICE_MENU_RIGHT = 269;
inline constexpr int16_t ATTRIBUTE_BOX_RIGHT = 493;

// Saves the screen under the box, then clears and frames it and draws the
// title; the cursor stays hidden.
void open_graphics_box(int16_t right, int16_t bottom, const char* title, const char* dashes);
// Puts the screen back and shows the cursor.
void close_graphics_box();

// Line k (0..7, the line of F(k+1)): its line box and its text.
void draw_menu_line(int k, const char* text);
KernelRect mark_box(int k);
// Frames the hit rectangle that answers `code`.
void frame_button(int16_t code);
void draw_box_text(int16_t x, int16_t y, const char* text);
// A rectangle set by the kernel (gk_set_rect).
KernelRect rect_of(int16_t left, int16_t top, int16_t right, int16_t bottom);

}  // namespace vellomatic
