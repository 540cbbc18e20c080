// SPDX-License-Identifier: MIT
// The "Copy Counter" box of the jobs with copies: the copies asked for and
// the copies done, three digits each. Only shown for more than one copy; it
// stays on the screen until the job's caller closes its menu.

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"
#include "programs/text/fonts/box_drawing.h"

namespace vellomatic {

namespace {

constexpr ScreenArea COUNTER_BOX{180, 20, 462, 92};
constexpr int DIGITS_COLUMN = 46;
constexpr int REQUESTED_ROW = 6;
constexpr int COMPLETED_ROW = 7;
constexpr CellText COUNTER_TEXTS[] = {
    {34, 4, "Copy Counter"},
    {29, 6, "Total  Requested:   "},
    {29, 7, "Number Completed:   "},
    {26, 9, "SPACE to pause / ESC to exit"},
    {25, 10, "After pause, resume with Enter"},
};

}  // namespace

void show_copy_counter() {
  print_job.counter_shown = false;
  if (print_settings.copies <= 1) return;
  enter_dialog();
  hide_text_cursor();
  gk_set_rect(menu_rect, COUNTER_BOX.left, COUNTER_BOX.top, COUNTER_BOX.right, COUNTER_BOX.bottom);
  gk_erase_rect(menu_rect);
  gk_frame_rect(menu_rect);
  draw_cell_texts(COUNTER_TEXTS);
  draw_three_digits_at_cell(DIGITS_COLUMN, REQUESTED_ROW, print_settings.copies);
  print_job.counter_shown = true;
}

void update_copy_counter() {
  if (!print_job.counter_shown) return;
  draw_three_digits_at_cell(DIGITS_COLUMN, COMPLETED_ROW, print_job.copies_done);
}

void forget_copy_counter() { print_job.counter_shown = false; }

void take_off_copy_counter() {
  if (!print_job.counter_shown) return;
  print_job.counter_shown = false;
  page_to_screen();
  hide_text_cursor();
}

}  // namespace vellomatic
