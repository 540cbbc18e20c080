// The printer error box, and the form feed that checks the printer first.

#include <algorithm>

#include "programs/core/keys.h"
#include "programs/core/menu.h"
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
  pass_index = PASS_ABORTED;
  wait_for_key({KEY_ENTER});
  leave_menu();
}

// The box saves the screen into ScreenSave; a copy counter must not be
// saved with it, and a ScreenSave that holds the screen under an open box
// (the screen-print key) is kept in the WorkBuffer meanwhile, which the
// job that failed no longer needs.
void report_printer_error() {
  take_off_copy_counter();
  if (!keep_screen_save) return show_printer_error();
  const auto save = screen_save_bytes();
  const auto keep = work_buffer_bytes();
  std::copy(save.begin(), save.end(), keep.begin());
  show_printer_error();
  std::copy_n(keep.begin(), save.size(), save.begin());
}

void form_feed() {
  if (printer_status() == PRINTER_FAILED) {
    show_printer_error();
    return;
  }
  printer_write(FF);
}

}  // namespace vellomatic
