// SPDX-License-Identifier: MIT
#pragma once
// The text mode: typing onto the screen at the text cursor in the default,
// elected or stroked font, the cursor keys with the window's automatic
// moves, and the function keys that open the boxes. Keys are told apart by
// their whole 16-bit code; a key without a binding types the glyph of its
// low byte.

#include <cstdint>

#include "programs/core/keys.h"

namespace vellomatic {

// Runs until mode_request is MODE_TO_GRAPHICS or MODE_EXIT.
void run_text_mode();
void draw_text_status_line();
void dispatch_text_key(KeyCode key);

// Typing.
void type_char(uint8_t c);
// The underline, gap, face and path of bit-mapped text; `plain` for a large
// elected font, which keeps only the proportional bit.
void set_mapped_attributes(bool plain);
void erase_cell();
void type_space();
void back_space(bool forward = false);
void read_back_pen();

enum class BorderSide { Left, Right };
void jump_to_border(BorderSide side);

// Lines and the margin.
void new_line();
void return_to_margin();
void toggle_margin();
void toggle_anchor();

// Cursor keys, with the window's automatic moves.
void cursor_right();
void cursor_left();
void cursor_up();
void cursor_down();

// Steps without window moves; each does nothing when its test fails.
void step_right();
void step_left();
void step_up();
void step_down();
void dot_right();
void dot_left();
void dot_up();
void dot_down();
void cursor_upper_left();  // Shift/Home
void cursor_lower_left();  // Shift/End

// Tab stops 79, 159, ..., 559, chosen by tab_index.
int16_t tab_stop(int index);
void tab_right();
void tab_left();

void cursor_alignment();

// The font keys Alt/F1, Alt/F2, Alt/F3.
void choose_default_map_font();
void choose_stroked_font();
void choose_elected_map_font();

// The option boxes of F2 and F3.
void map_font_options();
void stroke_font_options();

void reset_text_mode();

}  // namespace vellomatic
