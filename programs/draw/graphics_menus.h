// SPDX-License-Identifier: MIT
#pragma once
// The boxes of the graphics mode at the top left of the screen: six choice
// menus that answer with a function key (or Esc), and the "Graphic
// Attributes" box that steps the drawing attributes in place. Both work
// with the function keys and with the mouse: a left click on a line box,
// Continue or Cancel chooses it.

#include <cstdint>

#include "programs/core/keys.h"

namespace vellomatic {

// The choice each menu opens with: the last one taken, F1 at first.
struct MenuChoices {
  KeyCode category_choice = KEY_F1;
  KeyCode tool_choice = KEY_F1;
  KeyCode shape_choice = KEY_F1;
  KeyCode screen_option_choice = KEY_F1;
  KeyCode variant_choice = KEY_F1;  // one for all five shapes
  KeyCode copy_drag_choice = KEY_F1;
};
extern MenuChoices menu_choices;

// The buttons a box frames (a cancel code of 0: none). Only they answer a
// click: the rectangles of neighbouring button rows share a line, and a
// click on any drawn dot of a button selects that button.
struct BoxButtons {
  int16_t continue_code = 0;
  int16_t cancel_code = 0;
};

// Waits for one selection: a key, or the code of the hit rectangle under a
// left click (0 when the click hit none).
KeyCode menu_input(BoxButtons buttons);
// The code of the first hit rectangle that holds (x, y) among the line
// boxes and the box's own buttons, 0 when none.
int16_t menu_hit(int16_t x, int16_t y, BoxButtons buttons);

KeyCode category_menu();
KeyCode tool_menu();
KeyCode shape_menu();
KeyCode screen_options_menu();
KeyCode copy_drag_menu();
KeyCode variant_menu(int shape);  // shape 1..5 as the line of the shape menu

void attribute_box();
void show_attribute_sample();

void reset_graphics_menus();

}  // namespace vellomatic
