// SPDX-License-Identifier: MIT
#include "programs/print/print_menu.h"

#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/print_jobs.h"
#include "programs/print/print_preview.h"
#include "programs/text/fonts/box_drawing.h"

namespace vellomatic {


namespace {

// Runs the printout menu as a loop that shows the choices, reads a key and lets menu_key apply it,
// until the answer is something other than MENU_OPEN. Choices go into print_settings at once, so
// Esc keeps them. What the user asked for starts only after the menu is closed and the window
// redrawn: an option box, a job, the preview or the printer selection.
constexpr int LAYOUT_FIRST_ROW = 4;
constexpr int LAYOUT_LAST_ROW = 9;
constexpr int LAYOUT_MARK_COLUMN = 27;

constexpr CellText MENU_TEXTS[] = {
    {29, 2, "Printout Size Options"},
    {29, 4, "F1-> Full page"},
    {29, 5, "F2-> Full screen"},
    {29, 6, "F3-> Free form"},
    {29, 7, "F4-> 4 * 1 7/16 label"},
    {29, 8, "F5-> 3 1/2 * 15/16 label"},
    {29, 9, "F6-> Landscape"},
    {29, 11, "F7-> Formfeed"},
    {29, 12, "F8-> Linefeed:"},
    {29, 13, "F9-> Print Preview"},
    {29, 14, "F10> Printer Selection"},
    {25, 16, "ENTER to proceed / ESC to exit"},
};

struct LayoutKey {
  KeyCode key;
  PrintLayout layout;
};

constexpr LayoutKey LAYOUT_KEYS[] = {
    {KEY_F1, FULL_PAGE},        {KEY_F2, FULL_SCREEN},         {KEY_F3, FREE_FORM},
    {KEY_F4, LABEL_4_X_1_7_16}, {KEY_F5, LABEL_3_1_2_X_15_16}, {KEY_F6, LANDSCAPE},
};

void show_menu_choices() {
  for (int row = LAYOUT_FIRST_ROW; row <= LAYOUT_LAST_ROW; ++row)
    clear_choice(row, LAYOUT_MARK_COLUMN);
  // Layouts count from 1 and their rows from 4, so FULL_PAGE (1) marks row 4 and LANDSCAPE (6) row
  // 9.
  mark_choice(print_settings.layout + 3, LAYOUT_MARK_COLUMN);
  // The space after <On> covers the last character of a longer <Off>.
  draw_text_at_cell(43, 12, print_settings.linefeed_off ? "<Off>" : "<On> ");
}

// Does what the key does and answers how it ends the menu (MENU_OPEN: not).
int16_t menu_key(KeyCode key) {
  // A layout key only moves the mark: it falls to the default case below, and the menu stays open
  // until Enter.
  for (const LayoutKey& k : LAYOUT_KEYS)
    if (k.key == key) print_settings.layout = k.layout;
  switch (key) {
    case KEY_F7: form_feed(); break;
    case KEY_F8: print_settings.linefeed_off = !print_settings.linefeed_off; break;
    case KEY_F9: return MENU_PREVIEW;
    case KEY_F10: return MENU_PRINTER_SELECTION;
    case KEY_ENTER: return MENU_ENTER;
    case KEY_ESC: return MENU_ESC;
    case KEY_CTRL_PRTSC: print_screen_key(); break;
    default: break;
  }
  return MENU_OPEN;
}

void proceed_with_layout() {
  switch (print_settings.layout) {
    case FREE_FORM:
    case LABEL_4_X_1_7_16:
    case LABEL_3_1_2_X_15_16: printout_controls(); break;
    case FULL_PAGE: full_page_printouts(); break;
    // FULL_SCREEN and LANDSCAPE have no option box and go straight to their job.
    default: print_dispatch(); break;
  }
}

void redraw_window() {
  page_to_screen();
  save_screen();
}

}  // namespace

// Testing >= rather than == also brings a value above the maximum back into range.
int16_t copies_up(int16_t copies) { return copies >= COPIES_MAX ? COPIES_MIN : int16_t(copies + 1); }
int16_t copies_down(int16_t copies) { return copies <= COPIES_MIN ? COPIES_MAX : int16_t(copies - 1); }

void print_menu() {
  // Must come before the menu is drawn: redraw_window repaints from the page, and the jobs print
  // from it.
  screen_to_page();
  open_framed_menu(174, 4, 472, 132);
  draw_cell_texts(MENU_TEXTS);
  int16_t action = MENU_OPEN;
  while (action == MENU_OPEN) {
    show_menu_choices();
    action = menu_key(read_key());
  }
  leave_menu();
  redraw_window();
  if (action == MENU_ENTER) proceed_with_layout();
  if (action == MENU_PREVIEW) print_preview();
  if (action == MENU_PRINTER_SELECTION) printer_selection();
  // Repaints once more, because the chosen action may have used the screen; after Esc it just
  // repeats the first redraw.
  redraw_window();
}

}  // namespace vellomatic
