// SPDX-License-Identifier: MIT
// The printer error box, and the form feed that checks the printer first.

#include <algorithm>

#include "programs/core/buffers.h"
#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/print/page_image.h"
#include "programs/print/print_job.h"
#include "programs/print/print_jobs.h"
#include "programs/print/printer_port.h"
#include "programs/text/fonts/box_drawing.h"

namespace vellomatic {

namespace {

constexpr ScreenArea ERROR_BOX{142, 20, 498, 82};
constexpr CellText ERROR_TEXTS[] = {
    {30, 4, "!! PRINTER error !!"},
    {22, 6, "The printer did not respond correctly."},
    {22, 7, "It may be 'OFF'  or  'OUT OF PAPER.'"},
    {30, 9, "Key ENTER to resume"},
};

}  // namespace

void show_printer_error() {
  open_framed_menu(ERROR_BOX.left, ERROR_BOX.top, ERROR_BOX.right, ERROR_BOX.bottom);
  draw_cell_texts(ERROR_TEXTS);
  print_job.pass_index = PASS_ABORTED;
  wait_for_key({KEY_ENTER});
  leave_menu();
}

// The box saves the screen into ScreenSave; a copy counter must not be
// saved with it, and a ScreenSave that holds the screen under an open box
// (the screen-print key) is kept meanwhile at the top of the WorkBuffer,
// which the job that failed no longer needs and where a screen print from
// inside the box (its image at the bottom) leaves it alone. A job that
// fails while the box is up (the screen-print key pressed in it) ends
// without a second box: the one on the screen says it already.
static_assert(WINDOW_ROWS * SCREEN_LINE_BYTES <= WORK_BUFFER_SIZE - SCREEN_SAVE_SIZE,
              "the screen image and the kept ScreenSave share the WorkBuffer");

void report_printer_error() {
  if (print_job.printer_error_showing) return;
  take_off_copy_counter();
  print_job.printer_error_showing = true;
  if (!print_job.keep_screen_save) {
    show_printer_error();
  } else {
    const auto save = screen_save_bytes();
    const auto keep = work_buffer_bytes().last(save.size());
    std::copy(save.begin(), save.end(), keep.begin());
    show_printer_error();
    std::copy(keep.begin(), keep.end(), save.begin());
  }
  print_job.printer_error_showing = false;
}

void form_feed() {
  if (printer_status() == PRINTER_FAILED) {
    show_printer_error();
    return;
  }
  printer_write(FF);
}

}  // namespace vellomatic
