// SPDX-License-Identifier: MIT
#include "programs/draw/graphics_menus.h"

#include <array>
#include <span>

#include "programs/core/hit_rects.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/menu_layout.h"
#include "programs/draw/status_line.h"

namespace vellomatic {

// Shows the choice menus of the graphics mode and answers with the F key of the chosen line, or
// KEY_ESC. Each menu is a ChoiceMenu record that run_choice_menu draws and then serves in a loop:
// menu_input waits for a key or a left click, and selection_key turns clicks into the same codes
// as keys. An F key only moves the mark; Enter or Continue accepts it. menu_choices keeps the
// marked line of each menu between calls, so a menu reopens on it and Enter alone repeats it.
MenuChoices menu_choices;

namespace {

struct ChoiceMenu {
  const char* title;
  const char* dashes;
  // A view only: the strings and their array must outlive the record, which the constant tables
  // here do.
  std::span<const char* const> lines;
  int16_t bottom;
  BoxButtons buttons;
  int16_t text_row;
  int16_t prompt_row;  // the second prompt is one line below
  // Names the field of menu_choices where this menu keeps its mark. The field must hold the F key
  // of one of the menu's lines, as it is marked on opening without a check.
  KeyCode MenuChoices::*remembered;
};

constexpr const char* DASHES_19 = "  -------------------";

constexpr const char* CATEGORY_LINES[] = {"  F1 Graphic Tool Box", "  F2 Flexible Shapes",
                                          "  F3 Graphic Attrib.", "  F4 Copy/Drag/Insert",
                                          "  F5 Fat Bits"};
constexpr const char* TOOL_LINES[] = {
    "  F1 Pencil         1", "  F2 DrawTo         2", "  F3 K-Line         3",
    "  F4 Spray Can  ALT/1", "  F5 Eraser         E", "  F6 Seed Fill  SFT/1",
    "  F7 Rays Draw  ALT/2"};
constexpr const char* SHAPE_LINES[] = {"  F1 Rectangle", "  F2 Rounded Rectangle", "  F3 Oval",
                                       "  F4 Polygon", "  F5 Spline"};
constexpr const char* SCREEN_LINES[] = {"  F1 Erase Screen", "  F2 Erase Page",
                                        "  F3 Shift Screen"};
constexpr const char* COPY_DRAG_LINES[] = {
    "  F1 Fast Drag      8", "  F2 Fast Copy      9", "  F3 Fast Insert    I",
    "  F4 Drag Putty     D", "  F5 Copy Putty     C", "  F6 Put Putty...   P"};

struct Variant {
  const char* title;
  std::array<const char*, 3> lines;
};

// In the order of SHAPE_LINES, since variant_menu picks the entry by the shape's number.
constexpr Variant VARIANTS[] = {
    {"  Rectangle     ID", {"  F1 Outline     4", "  F2 F/Outl  SFT/4", "  F3 Fill    ALT/4"}},
    {"  Rnd Rect      ID", {"  F1 Outline     5", "  F2 F/Outl  SFT/5", "  F3 Fill    ALT/5"}},
    {"  Oval          ID", {"  F1 Outline     6", "  F2 F/Outl  SFT/6", "  F3 Fill    ALT/6"}},
    {"  Polygon       ID", {"  F1 Outline     7", "  F2 F/Outl  SFT/7", "  F3 Fill    ALT/7"}},
    {"  Spline        ID", {"  F1 Fine Spline  ", "  F2 Med. Spline  ", "  F3 Loose Spline "}},
};

// The records share one layout: prompt_row is text_row + 16 and bottom is text_row + 34, here 122,
// 138 and 156. The button codes go up by 10 for every 8 rows that text_row moves down, so rows and
// codes have to change together.
constexpr ChoiceMenu CATEGORY_MENU{"  Graphics Catagories", "  -------------------",
                                   CATEGORY_LINES, 156, {90, 91}, 122, 138,
                                   &MenuChoices::category_choice};
constexpr ChoiceMenu TOOL_MENU{"  Drawing  Tools   ID", DASHES_19, TOOL_LINES, 172, {110, 111},
                               138, 154, &MenuChoices::tool_choice};
constexpr ChoiceMenu SHAPE_MENU{"  Shapes  to Make", "  ---------------", SHAPE_LINES, 156,
                                {90, 91}, 122, 138, &MenuChoices::shape_choice};
constexpr ChoiceMenu SCREEN_MENU{"  Screen  Options", "  ---------------", SCREEN_LINES, 148,
                                 {80, 81}, 114, 130, &MenuChoices::screen_option_choice};
constexpr ChoiceMenu COPY_DRAG_MENU{"  Copy/Drag.....   ID", DASHES_19, COPY_DRAG_LINES, 164, {100,
                                    101}, 130, 146, &MenuChoices::copy_drag_choice};

// The F key of line k and back.
KeyCode line_key(int k) { return KeyCode(KEY_F1 + 0x100 * k); }
// Meaningful only for a key that line_key_of accepts, since the division drops the low byte.
int key_line(KeyCode key) { return (key - KEY_F1) / 0x100; }
// The upper bound is exclusive: with 5 lines, F1 to F5 pass and F6 does not. The low byte must be
// zero, or a code between two F keys would count as a line.
bool line_key_of(KeyCode key, int lines) {
  return key >= KEY_F1 && key < line_key(lines) && (key & 0xFF) == 0;
}

void fill_mark(int line) {
  const KernelRect mark = mark_box(line);
  gk_fill_oval(mark, 1);
}

void clear_mark(int line) {
  const KernelRect mark = mark_box(line);
  gk_erase_rect(mark);
}

void draw_choice_menu(const ChoiceMenu& menu) {
  open_graphics_box(CHOICE_MENU_RIGHT, menu.bottom, menu.title, menu.dashes);
  for (size_t k = 0; k < menu.lines.size(); ++k) draw_menu_line(int(k), menu.lines[k]);
  frame_button(menu.buttons.continue_code);
  frame_button(menu.buttons.cancel_code);
  draw_box_text(45, menu.text_row, "Continue         Cancel");
  draw_box_text(13, menu.prompt_row, "Press FUNCTION KEY for Selection");
  draw_box_text(13, int16_t(menu.prompt_row + 8), "ENTER to Continue/ ESC to Cancel");
}

// The choice key a selection stands for in this menu: line codes become
// their F keys, the buttons Enter and Esc.
KeyCode selection_key(const ChoiceMenu& menu, KeyCode code) {
  const int lines = int(menu.lines.size());
  // Hit codes count lines from 1 and line_key from 0, so code 3 becomes F3.
  if (code >= 1 && code <= lines) return line_key(code - 1);
  if (code == menu.buttons.continue_code) return KEY_ENTER;
  if (code == menu.buttons.cancel_code) return KEY_ESC;
  // Other keys, the 0 of a click on nothing and the code of a line this menu lacks pass through
  // unchanged; run_choice_menu then ignores them.
  return code;
}

// Enter answers with the marked line, which is the remembered one if no F key was pressed. A mark
// is remembered as soon as it moves, so Esc cancels the answer but the menu still reopens on the
// last line marked.
KeyCode run_choice_menu(const ChoiceMenu& menu, bool insert_remembers_copy = false) {
  draw_choice_menu(menu);
  gk_move_cursor(5, 100);
  gk_show_cursor();
  KeyCode answer = menu_choices.*menu.remembered;
  fill_mark(key_line(answer));
  const int lines = int(menu.lines.size());
  for (;;) {
    const KeyCode key = selection_key(menu, menu_input(menu.buttons));
    if (key == KEY_ESC) {
      answer = KEY_ESC;
      break;
    }
    if (key == KEY_ENTER) break;
    if (!line_key_of(key, lines)) continue;
    gk_hide_cursor();
    // `answer` still names the old line here, so its mark has to go before the new key is stored
    // below.
    clear_mark(key_line(answer));
    // Fast Insert is not a tool to come back to: the menu reopens on Fast Copy.
    menu_choices.*menu.remembered = insert_remembers_copy && key == KEY_F3 ? KEY_F2 : key;
    fill_mark(key_line(key));
    gk_show_cursor();
    // The answer is the key itself even where another was remembered: Fast Insert returns F3 while
    // the menu keeps F2.
    answer = key;
  }
  close_graphics_box();
  return answer;
}

}  // namespace

// Polls until there is something to answer. A key is looked at before the buttons, so it wins over
// a click read in the same pass.
KeyCode menu_input(BoxButtons box_buttons) {
  int16_t x = 0, y = 0, c = 0;
  MouseButtons buttons = 0;
  gk_get_mouse(x, y, buttons, c);
  gk_move_cursor(x, y);
  for (;;) {
    show_position(x, y);
    gk_read_mouse(x, y, buttons);
    KeyEventRecord event;
    if (gk_key_event(event)) {
      // The screen is printed and the box goes on waiting.
      if (event.key_code() == KEY_CTRL_PRTSC) {
        print_screen_key();
        continue;
      }
      return event.key_code();
    }
    // Negative means no news from the mouse. Any other value moves the cursor, but only the left
    // button answers, with 0 when it hits nothing.
    if (buttons < 0) continue;
    gk_move_cursor(x, y);
    if (buttons == MOUSE_LEFT) return KeyCode(menu_hit(x, y, box_buttons));
  }
}

int16_t menu_hit(int16_t x, int16_t y, BoxButtons buttons) {
  KernelPoint point;
  gk_set_point(point, x, y);
  for (const HitRect& hit : hit_rects.menu_hit_rects) {
    // The table holds the buttons of all the menus together, so those of other menus must be
    // passed over. Line codes lie below FIRST_BUTTON_CODE and are not checked against the menu's
    // length here.
    const bool ours = hit.code < FIRST_BUTTON_CODE || hit.code == buttons.continue_code ||
                      hit.code == buttons.cancel_code;
    if (ours && gk_point_in_rect(point, hit.rect)) return hit.code;
  }
  return 0;
}

KeyCode category_menu() { return run_choice_menu(CATEGORY_MENU); }
KeyCode tool_menu() { return run_choice_menu(TOOL_MENU); }
KeyCode shape_menu() { return run_choice_menu(SHAPE_MENU); }
KeyCode screen_options_menu() { return run_choice_menu(SCREEN_MENU); }
KeyCode copy_drag_menu() { return run_choice_menu(COPY_DRAG_MENU, true); }

// `shape` counts from 1 to 5 and is not checked. All shapes share variant_choice, which works
// because each has three lines: after F3 for the rectangle, the polygon's menu opens on F3 too.
KeyCode variant_menu(int shape) {
  const Variant& v = VARIANTS[shape - 1];
  const ChoiceMenu menu{v.title, DASHES_19, v.lines, 140, {70, 71}, 106, 122,
                        &MenuChoices::variant_choice};
  return run_choice_menu(menu);
}

// Puts each menu back on the line that MenuChoices starts with.
void reset_graphics_menus() { menu_choices = MenuChoices{}; }

}  // namespace vellomatic
