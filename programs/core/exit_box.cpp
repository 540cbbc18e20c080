// SPDX-License-Identifier: MIT
// The "EXIT check" box: the only guard against losing unsaved work.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/program.h"

namespace vellomatic {

void confirm_exit() {
  screen_to_page();
  open_framed_menu(182, 20, 464, 114);
  draw_text_at_cell(32, 4, "!! EXIT check !!");
  draw_text_at_cell(28, 6, "All unsaved work is LOST ");
  draw_text_at_cell(28, 7, "if you EXIT THE PROGRAM!");
  draw_text_at_cell(28, 10, "ESC to exit.");
  draw_text_at_cell(28, 11, "ENTER to continue program.");
  const KeyCode choice = wait_for_key({KEY_ESC, KEY_ENTER});
  leave_menu();
  if (choice == KEY_ESC)
    program_state.mode_request = MODE_EXIT;
  else
    page_to_screen();
}

}  // namespace vellomatic
