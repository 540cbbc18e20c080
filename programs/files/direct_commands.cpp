// SPDX-License-Identifier: MIT
// The "Direct Command Options" box: the Shift/F-key shortcuts of the text
// mode, which run the disk commands without their menus.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/files/disk_menus.h"

namespace vellomatic {

namespace {

constexpr const char* DIRECT_LINES[] = {
    "SHIFT/F1 -> Default Directory",  "SHIFT/F2 -> Load Vellomatic Page",
    "SHIFT/F3 -> Load screen",        "SHIFT/F4 -> Load icon",
    "SHIFT/F5 -> Load bitmap font",   "SHIFT/F6 -> Save Vellomatic Page",
    "SHIFT/F7 -> Save screen",        "SHIFT/F8 -> Save icon",
    "SHIFT/F9 -> Print preview",      "SHIFT/F10-> Printer selection",
};

}  // namespace

void show_direct_commands() {
  screen_to_page();
  enter_dialog();
  gk_set_rect(menu_rect, 156, 8, 486, 156);
  gk_erase_rect(menu_rect);
  gk_frame_rect(menu_rect);
  draw_text_at_cell(29, 3, "Direct Command Options");
  int row = 5;
  for (const char* line : DIRECT_LINES) draw_text_at_cell(24, row++, line);
  draw_text_at_cell(24, 16, "Ctrl/End -> Exit to DOS");
  draw_text_at_cell(32, 18, "ENTER to proceed.");
  wait_for_key({KEY_ENTER});
  leave_dialog();
  page_to_screen();
}

}  // namespace vellomatic
