// SPDX-License-Identifier: MIT
// The keys of the graphics mode that are not tools, and the F2 menus'
// answers turned into the next command.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/keys.h"
#include "programs/draw/fat_bits.h"
#include "programs/draw/graphics_menus.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/putty_tool.h"
#include "programs/draw/stamp_tool.h"
#include "programs/draw/status_line.h"
#include "programs/transform/byte_block.h"
#include "programs/transform/shifter.h"

namespace vellomatic {

namespace {

// Carries out commands that finish at once and translates menu choices into command codes.
// dispatch_graphics_key acts on a key directly and ignores those it doesn't know.
// run_graphics_menus instead returns the next command: either the code of a chosen tool, or the
// caller's `resume` when a menu is cancelled or the choice has already been carried out here. The
// menus answer with F keys, which the tables below map to commands, so their order has to follow
// the lines of the menus.
void shift_screen() {
  clear_status_line();
  run_shifter();
  set_system_text();
  clear_status_line();
  draw_status_line();
}

// Both erasing choices save the screen after erasing it, so a later Alt-F10 brings back the empty
// screen and not the drawing. Esc falls to the default and changes nothing.
void screen_options() {
  gk_set_cursor_style(CURSOR_ARROW);
  switch (screen_options_menu()) {
    case KEY_F1:
      erase_screen();
      save_screen();
      break;
    case KEY_F2:
      erase_screen();
      save_screen();
      erase_page();
      break;
    case KEY_F3: shift_screen(); break;
    default: break;
  }
  gk_set_cursor_style(CURSOR_DRAWING);
}

void graphic_attributes() {
  gk_set_cursor_style(CURSOR_ARROW);
  attribute_box();
  gk_set_cursor_style(CURSOR_DRAWING);
}

// The F key of a menu line and the command it stands for.
struct MenuAnswer {
  KeyCode key;
  KeyCode command;
};

// One entry for each of the tool menu's seven lines, F1 to F7.
constexpr MenuAnswer TOOL_ANSWERS[] = {
    {KEY_F1, CMD_PENCIL}, {KEY_F2, CMD_LINE},      {KEY_F3, CMD_K_LINE}, {KEY_F4, CMD_SPRAY},
    {KEY_F5, CMD_ERASER}, {KEY_F6, CMD_SEED_FILL}, {KEY_F7, CMD_RAYS},
};
// The outline, fill-and-outline and fill commands of each shape.
constexpr KeyCode SHAPE_COMMANDS[4][3] = {
    {CMD_RECT, CMD_FILL_OUTLINE_RECT, CMD_FILLED_RECT},
    {CMD_ROUND_RECT, CMD_FILL_OUTLINE_ROUND_RECT, CMD_FILLED_ROUND_RECT},
    {CMD_OVAL, CMD_FILL_OUTLINE_OVAL, CMD_FILLED_OVAL},
    {CMD_POLYGON, CMD_FILL_OUTLINE_POLYGON, CMD_FILLED_POLYGON},
};
// Indexed by the variant's line: fine, medium, loose. F2 gives 45.
constexpr int16_t SPLINE_STEPS[3] = {15, 45, 90};
// F3, Fast Insert, has no entry because copy_drag_answer carries it out before looking here.
constexpr MenuAnswer COPY_DRAG_ANSWERS[] = {
    {KEY_F1, CMD_FAST_DRAG},  {KEY_F2, CMD_FAST_COPY}, {KEY_F4, CMD_DRAG_PUTTY},
    {KEY_F5, CMD_COPY_PUTTY}, {KEY_F6, CMD_PUT_PUTTY},
};

template <size_t N>
KeyCode answer_of(const MenuAnswer (&table)[N], KeyCode key, KeyCode otherwise) {
  for (const MenuAnswer& a : table)
    if (a.key == key) return a.command;
  return otherwise;
}

// Neighbouring F keys are 0x100 apart with a low byte of zero, so F3 gives 2. The low byte is
// tested because the division would otherwise round a code between two F keys down to a line.
int variant_index(KeyCode key) {
  return key >= KEY_F1 && key <= KEY_F3 && (key & 0xFF) == 0 ? (key - KEY_F1) / 0x100 : -1;
}

KeyCode shape_answer(KeyCode resume) {
  const KeyCode shape = shape_menu();
  if (shape == KEY_ESC) return resume;
  const int line = (shape - KEY_F1) / 0x100;  // 0..4
  const KeyCode variant = variant_menu(line + 1);
  if (variant == KEY_ESC) return resume;
  const int v = variant_index(variant);
  if (v < 0) return variant;
  if (line == 4) {
    graphics_state.spline_step = SPLINE_STEPS[v];
    return CMD_SPLINE;
  }
  return SHAPE_COMMANDS[line][v];
}

KeyCode copy_drag_answer(KeyCode resume) {
  const KeyCode choice = copy_drag_menu();
  if (choice == KEY_ESC) return resume;
  // The insert is done on the spot, and the tool that was active goes on.
  if (choice == KEY_F3) {
    insert_stamp();
    return resume;
  }
  return answer_of(COPY_DRAG_ANSWERS, choice, resume);
}

}  // namespace

KeyCode run_graphics_menus(KeyCode resume) {
  switch (category_menu()) {
    case KEY_F1: {
      const KeyCode tool = tool_menu();
      return tool == KEY_ESC ? resume : answer_of(TOOL_ANSWERS, tool, KEY_F2);
    }
    case KEY_F2: return shape_answer(resume);
    case KEY_F3: attribute_box(); return resume;
    case KEY_F4: return copy_drag_answer(resume);
    case KEY_F5: fat_bits(); return resume;
    default: return resume;
  }
}

void dispatch_graphics_key(KeyCode key) {
  switch (key) {
    case CMD_PUT_PUTTY:
    case CMD_PUT_PUTTY_LOWER:
      show_tool_name(key);
      put_putty_tool();
      break;
    case CMD_FAT_BITS:
    case CMD_FAT_BITS_LOWER:
      show_tool_name(key);
      fat_bits();
      break;
    case KEY_F3: screen_options(); break;
    case KEY_F5: shift_screen(); break;
    case KEY_F6: graphic_attributes(); break;
    case KEY_F10: show_graphics_help(); break;
    case KEY_ALT_F1: invert_block(WHOLE_SCREEN_BLOCK); break;
    case KEY_ALT_F9:
      // Makes the present screen the copy that Alt-F10 brings back.
      save_screen();
      restore_screen();
      break;
    case KEY_ALT_F10: restore_screen(); break;
    case KEY_CTRL_PRTSC: print_screen_key(); break;
    case KEY_CTRL_HOME:
      eraser_menu();
      set_system_text();
      draw_status_line();
      break;
    default: break;
  }
}

}  // namespace vellomatic
