// SPDX-License-Identifier: MIT
// Starts the printout of the chosen layout. A free form is placed and sized
// with the full editor, a label (whose size is fixed) placed with the move
// editor; each keeps where it was left, also after Esc, and only Enter
// prints.

#include "programs/core/menu.h"
#include "programs/print/print_jobs.h"
#include "programs/print/print_menu.h"
#include "programs/print/rect_edit.h"
#include "programs/print/selection_rect.h"

namespace vellomatic {

namespace {

void print_placed_region(bool accepted) {
  if (!accepted) return;
  print_region_job();
  leave_menu();
}

// The full editor stores the free form back itself.
void print_free_form() {
  selection_rects.working_rect = selection_rects.free_form_rect;
  print_placed_region(edit_rect_full());
}

void print_label(SelectionRect& label) {
  selection_rects.working_rect = label;
  const bool accepted = edit_rect_move();
  label = selection_rects.working_rect;
  print_placed_region(accepted);
}

}  // namespace

void print_dispatch() {
  switch (print_settings.layout) {
    case FULL_PAGE: print_full_page_job(); break;
    case FULL_SCREEN: print_screen(true); break;
    case FREE_FORM: print_free_form(); break;
    case LABEL_4_X_1_7_16: print_label(selection_rects.label_large_rect); break;
    case LABEL_3_1_2_X_15_16: print_label(selection_rects.label_small_rect); break;
    case LANDSCAPE: print_landscape(); break;
  }
}

}  // namespace vellomatic
