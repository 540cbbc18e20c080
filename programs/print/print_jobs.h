// SPDX-License-Identifier: MIT
#pragma once
// The print jobs: the page, a region of it, the landscape view and the
// screen, turned into the byte stream of a dot-matrix printer in its 8-dot
// bit-image modes and sent to LPT1 byte by byte. Each job takes its inputs
// from print_settings, the working rectangle, the page and the window, runs
// to its end (Esc aborts and Space pauses between passes) and leaves the
// window as it was.
//
// Before any job but print_screen the caller has committed the screen into
// the page (screen_to_page), so the page holds what the user sees.

#include "programs/print/print_settings.h"

namespace vellomatic {

void print_full_page_job();  // the whole page, `copies` times (layout FULL_PAGE)
void print_region_job();     // the page under selection_rects.working_rect, `copies` times
void print_landscape();      // page rows 0..479 by columns 0..639, turned clockwise
// The top 188 screen lines: as the page window widened 4:3 for the "Full
// screen" layout, or the screen exactly as shown (an open box included) for
// the screen-print key, which leaves the box's ScreenSave untouched.
void print_screen(bool full_screen_layout);
void form_feed();

// The "!! PRINTER error !!" box; waits for Enter.
void show_printer_error();

// Puts the settings and the job state back to their start values.
void reset_printing();

// The "Copy Counter" box of the jobs with copies, shown only for more than
// one copy; the job's caller closes it with its menu.
void show_copy_counter();
void update_copy_counter();

}  // namespace vellomatic
