// SPDX-License-Identifier: MIT
// The text mode's help box (F10).

#include "programs/core/menu.h"
#include "programs/core/page.h"

namespace vellomatic {

namespace {

// Shows a fixed two-column table of key names in a framed box and waits for Enter. The screen is
// first written to the page and at the end redrawn from it, so text typed since the last copy
// survives the box. Opening the box comes before the drawing, because it saves the background and
// sets the text attributes the lines need.
struct HelpLine {
  int row;
  const char* left;   // at column 12
  const char* right;  // at column 42
};

// The columns start at x = 96 and x = 336, which leaves 30 cells for a left text before it would
// run into the right one.
constexpr int LEFT_COLUMN = 12;
constexpr int RIGHT_COLUMN = 42;

constexpr HelpLine HELP_LINES[] = {
    {3, "F1-> Graphics toggle", "ALT/F1-> Default mapped font"},
    {4, "F2-> Mapped text options", "ALT/F2-> Stroked font"},
    {5, "F3-> Stroked text options", "ALT/F3-> Elective mapped font"},
    {6, "F4-> Disk I/O operations", "ALT/F5-> Cursor alignment"},
    {7, "F5-> Screen shifter", "ALT/F6-> Screen anchor"},
    {8, "F6-> Printer operations", "ALT/F7-> Left margin toggle"},
    {9, "F9-> Direct command options", "ALT/F9-> Screen to UNDO"},
    {10, "F10> Help screen", "ALT/F10> UNDO to screen"},
    {12, "Ctrl/PrtSc-> Print screen", nullptr},
    {13, "Ctrl/Home-> Erase options", "ALT/U-> Shift page up 1"},
    {14, nullptr, "ALT/D-> Shift page down 1"},
    {15, "Tab-> Tab right", "ALT/R-> Shift page right 1"},
    {16, "Shift/Tab-> Tab left", "ALT/L-> Shift page left 1"},
    {17, "Shft/Home-> Curs upper left", "PgDn -> Shift section down"},
    {18, "Shft/End -> Curs lower left", "PgUp -> Shift section up"},
    {19, "Arrows->Character shifts", "Home -> Shift left border"},
    {20, "Shift/Arrows->Dot shifts", "End  -> Shift right border"},
};

}  // namespace

void show_text_help() {
  screen_to_page();
  open_framed_menu(56, 0, 584, 184);
  draw_text_at_cell(24, 1, "Text Handler / System operations");
  draw_text_at_cell(30, 22, "ENTER to proceed.");
  for (const HelpLine& line : HELP_LINES) {
    // A null entry marks an empty half of a row, as on row 14; it must be skipped, because a
    // string_view cannot be built from a null pointer.
    if (line.left) draw_text_at_cell(LEFT_COLUMN, line.row, line.left);
    if (line.right) draw_text_at_cell(RIGHT_COLUMN, line.row, line.right);
  }
  wait_for_key({KEY_ENTER});
  leave_menu();
  page_to_screen();
}

}  // namespace vellomatic
