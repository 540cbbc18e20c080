// SPDX-License-Identifier: MIT
// The boxes the Printout Size Options menu leads to: "Full Page Printouts",
// "Printout Controls" and "Printer Selection". Each shows the current
// settings before every key and changes them in place.

#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/print_jobs.h"
#include "programs/print/print_menu.h"
#include "programs/text/fonts/box_drawing.h"

namespace vellomatic {

namespace {

// Lets the user set quality, position, Double V, copies and printer type. The two option boxes
// share option_box_loop, which is handed one function to show the settings and one for the box's
// own keys, while copies_and_end_key takes the common keys first. Enter closes an option box and
// goes on to print_dispatch; Esc closes it without printing, but the changed settings stay. The
// printer box has a loop of its own, since it has no copies and starts no job.
constexpr CellText FULL_PAGE_TEXTS[] = {
    {30, 3, "Full Page Printouts"},
    {19, 5, "For printers capable of quad density [1920]"},
    {19, 6, "graphics, NLaserQ yields finest definition."},
    {22, 8, "F1-> Full page option:"},
    {27, 10, "Number of copies:   "},
    {27, 11, "Use Up / Down Arrow keys"},
    {25, 13, "ENTER to proceed / ESC to exit"},
};

constexpr CellText CONTROL_TEXTS[] = {
    {32, 4, "Printout Controls"},
    {27, 6, "F1->"},
    {27, 7, "F2-> "},
    {27, 9, "Number of copies:   "},
    {27, 10, "Use Up / Down Arrow keys"},
    {25, 12, "ENTER to proceed / ESC to exit"},
};

constexpr CellText PRINTER_TEXTS[] = {
    {32, 4, "Printer Selection"},
    {27, 6, "F1-> IBM / compatible"},
    {27, 7, "F2-> 960 Epson / compatible"},
    {27, 8, "F3-> 1920 Epson / compatible"},
    {27, 9, "F4-> Gemini 10x"},
    {30, 11, "Key ENTER when done."},
};

// Indexed by FullPageQuality, so the order must follow that enum. All three are 12 characters
// long, so each fully covers the one shown before.
constexpr const char* QUALITY_TEXTS[] = {"Normal 960  ", "Double V 960", "NLaserQ 1920"};

struct PrinterLine {
  KeyCode key;
  PrinterType type;
  int row;
};

// The rows must match the F1 to F4 lines of PRINTER_TEXTS, because the choice mark is drawn beside
// them.
constexpr PrinterLine PRINTER_LINES[] = {
    {KEY_F1, IBM, 6}, {KEY_F2, EPSON_960, 7}, {KEY_F3, EPSON_1920, 8}, {KEY_F4, GEMINI_10X, 9}};

void open_dialog_box(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  hide_text_cursor();
  // The window is committed to the page before the box covers it; close_dialog_box brings it back
  // from there.
  screen_to_page();
  enter_dialog();
  gk_set_rect(menu_rect, left, top, right, bottom);
  gk_erase_rect(menu_rect);
  gk_frame_rect(menu_rect);
}

void close_dialog_box() {
  leave_dialog();
  page_to_screen();
  show_text_cursor();
}

// The keys both option boxes share; true once Enter or Esc ended the box,
// with `proceed` telling which.
bool copies_and_end_key(KeyCode key, bool& proceed) {
  switch (key) {
    case KEY_UP: print_settings.copies = copies_up(print_settings.copies); return false;
    case KEY_DOWN: print_settings.copies = copies_down(print_settings.copies); return false;
    case KEY_CTRL_PRTSC: print_screen_key(); return false;
    case KEY_ENTER: proceed = true; return true;
    case KEY_ESC: proceed = false; return true;
    default: return false;
  }
}

// Runs an option box's key loop: `show` before every key, `option` for the
// keys of its own. True when it ended with Enter.
bool option_box_loop(void (*show)(), void (*option)(KeyCode)) {
  // The value is read only after copies_and_end_key returns true, and by then Enter or Esc has set
  // it.
  bool proceed = false;
  for (;;) {
    show();
    const KeyCode key = read_key();
    if (copies_and_end_key(key, proceed)) return proceed;
    // Also reached after Up, Down and the screen-print key, so an option function must ignore keys
    // that are not its own.
    option(key);
  }
}

void show_full_page_settings() {
  draw_text_at_cell(45, 8, QUALITY_TEXTS[print_settings.full_page_quality]);
  draw_three_digits_at_cell(44, 10, print_settings.copies);
}

void full_page_option(KeyCode key) {
  if (key != KEY_F1) return;
  // Steps through the three qualities and around: from NLASERQ_1920, (2 + 1) % 3 gives 0,
  // NORMAL_960.
  print_settings.full_page_quality = FullPageQuality((print_settings.full_page_quality + 1) % 3);
  // Turned on for NLASERQ_1920 as well as DOUBLE_V_960. It is the same flag that F2 toggles in the
  // Printout Controls box, so a step here replaces that choice.
  print_settings.double_v = print_settings.full_page_quality != NORMAL_960;
}

void show_control_settings() {
  // The two strings of each pair are equally long, so either one wholly overwrites the other.
  draw_text_at_cell(32, 6, print_settings.actual_position ? " margin  <ACTUAL>" : "<MARGIN>  actual ");
  draw_text_at_cell(32, 7, print_settings.double_v ? " normal  <DOUBLE V>" : "<NORMAL>  double v ");
  draw_three_digits_at_cell(44, 9, print_settings.copies);
}

void control_option(KeyCode key) {
  if (key == KEY_F1) print_settings.actual_position = !print_settings.actual_position;
  // Changes double_v alone; full_page_quality keeps its value.
  if (key == KEY_F2) print_settings.double_v = !print_settings.double_v;
}

void show_printer_choice() {
  // Goes through all lines, not just the chosen one, so that the mark of the former choice is
  // erased.
  for (const PrinterLine& line : PRINTER_LINES) {
    if (line.type == print_settings.printer_type)
      mark_choice(line.row, 25);
    else
      clear_choice(line.row, 25);
  }
}

}  // namespace

void full_page_printouts() {
  open_dialog_box(132, 4, 516, 122);
  draw_cell_texts(FULL_PAGE_TEXTS);
  const bool proceed = option_box_loop(show_full_page_settings, full_page_option);
  close_dialog_box();
  // The box is already closed here, so the job, or the rectangle editor of a label or free form,
  // starts on the restored window.
  if (proceed) print_dispatch();
}

void printout_controls() {
  open_dialog_box(182, 12, 464, 108);
  draw_cell_texts(CONTROL_TEXTS);
  const bool proceed = option_box_loop(show_control_settings, control_option);
  close_dialog_box();
  if (proceed) print_dispatch();
}

void printer_selection() {
  open_dialog_box(180, 20, 462, 100);
  draw_cell_texts(PRINTER_TEXTS);
  for (;;) {
    show_printer_choice();
    const KeyCode key = read_key();
    // Enter is the sole way out. Esc matches no line and is ignored, and a printer type takes
    // effect as soon as its key is pressed.
    if (key == KEY_ENTER) break;
    if (key == KEY_CTRL_PRTSC) print_screen_key();
    for (const PrinterLine& line : PRINTER_LINES)
      if (line.key == key) print_settings.printer_type = line.type;
  }
  close_dialog_box();
}

}  // namespace vellomatic
