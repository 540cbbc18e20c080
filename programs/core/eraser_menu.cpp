// SPDX-License-Identifier: MIT
// The "Eraser Options" box (Ctrl/Home).

#include "programs/core/menu.h"
#include "programs/core/page.h"

namespace vellomatic {

void eraser_menu() {
  // The page receives the current picture first, so F1 blanks the screen while the page still
  // holds it.
  screen_to_page();
  open_framed_menu(182, 20, 464, 90);
  draw_text_at_cell(33, 4, "Eraser Options");
  draw_text_at_cell(29, 6, "F1-> Erase Screen");
  draw_text_at_cell(29, 7, "F9-> Erase full page");
  draw_text_at_cell(32, 9, "Key ESC to Exit");
  const KeyCode choice = wait_for_key({KEY_ESC, KEY_F1, KEY_F9});
  // Closing the box copies the saved screen back, so it must precede either erase or it would undo
  // it.
  leave_menu();
  if (choice == KEY_F9) {
    erase_page();
    page_to_screen();
    save_screen();
  } else if (choice == KEY_F1) {
    erase_screen();
    save_screen();
  }
}

}  // namespace vellomatic
