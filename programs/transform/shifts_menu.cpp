// SPDX-License-Identifier: MIT
#include "programs/transform/shifts_menu.h"

#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/rect_edit.h"
#include "programs/print/selection_rect.h"
#include "programs/text/fonts/box_drawing.h"
#include "programs/transform/byte_block.h"
#include "programs/transform/page_transforms.h"
#include "programs/transform/rotation.h"
#include "programs/transform/shifter.h"

namespace vellomatic {

namespace {

// Shows a framed menu, waits for one of its keys and runs the command that a table ties to that
// key. The page and screen entries go straight to their transform, while the icon entries hand
// theirs to transform_icon, which has the user place the rectangle first. The icon's place is
// carried from one command to the next in selection_rects.
constexpr CellText MENU_TEXTS[] = {
    {26, 2, "Page - Screen - Icon Shifts"},
    {27, 4, "F1-> Icon rotation"},
    {27, 6, "F2-> Page inverse"},
    {27, 7, "F3-> Page vertical flip"},
    {27, 8, "F4-> Page horizontal flip"},
    {27, 10, "F5-> Screen inverse"},
    {27, 11, "F6-> Screen vertical flip"},
    {27, 12, "F7-> Screen horizontal flip"},
    {27, 14, "F8-> Icon inverse"},
    {27, 15, "F9-> Icon vertical flip"},
    {27, 16, "F10> Icon horizontal flip"},
    {24, 18, "ENTER for SHIFTER or ESC to exit."},
};

struct ShiftCommand {
  KeyCode key;
  void (*run)();
};

// Esc has an entry that does nothing, so run_shifts_menu ends its loop and leaves the menu the
// same way for it as for a command.
const ShiftCommand SHIFT_COMMANDS[] = {
    {KEY_F1, rotation_controls},
    {KEY_F2, invert_page},
    {KEY_F3, flip_page_vertical},
    {KEY_F4, flip_page_horizontal},
    {KEY_F5, [] { invert_block(WHOLE_SCREEN_BLOCK); }},
    {KEY_F6, [] { flip_block_vertical(WHOLE_SCREEN_BLOCK); }},
    {KEY_F7, [] { flip_block_horizontal(WHOLE_SCREEN_BLOCK); }},
    {KEY_F8, [] { transform_icon(invert_block); }},
    {KEY_F9, [] { transform_icon(flip_block_vertical); }},
    {KEY_F10, [] { transform_icon(flip_block_horizontal); }},
    {KEY_ENTER, [] { run_shifter(); }},
    {KEY_ESC, [] {}},
};

const ShiftCommand* find_command(KeyCode key) {
  for (const ShiftCommand& command : SHIFT_COMMANDS)
    if (command.key == key) return &command;
  return nullptr;
}

}  // namespace

void transform_icon(void (*transform)(const ByteBlock&)) {
  screen_to_page();
  selection_rects.working_rect = selection_rects.icon_rect;
  const bool accepted = edit_rect_full();
  // Stored even when the edit was not accepted, so the next icon command starts from the last
  // place.
  selection_rects.icon_rect = selection_rects.working_rect;
  if (accepted) transform(icon_block(selection_rects.icon_rect));
}

void run_shifts_menu() {
  open_framed_menu(166, 4, 474, 154);
  draw_cell_texts(MENU_TEXTS);
  const ShiftCommand* chosen = nullptr;
  while (!chosen) {
    const KeyCode key = read_key();
    // Ctrl+PrtSc is not in the table, so after printing, find_command gives null and the menu
    // waits on.
    if (key == KEY_CTRL_PRTSC) print_screen_key();
    chosen = find_command(key);
  }
  leave_menu();
  chosen->run();
}

}  // namespace vellomatic
