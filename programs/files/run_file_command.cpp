// SPDX-License-Identifier: MIT
#include "programs/files/run_file_command.h"

#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/files/disk_state.h"
#include "programs/files/picture_files.h"
#include "programs/text/import/text_import.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

namespace {

// Starts the load or save picked in the disk state by using its kind as a 1-based index into a
// table of functions. A load changes the page first and the screen is redrawn from it afterwards;
// a save first brings the screen into the page. Order in both tables is therefore part of the
// meaning of load_kind and save_kind.
constexpr void (*LOADS[])() = {load_page_file,         load_screen_file, load_icon_file, load_bitmap_font_file,
                               load_stroked_font_file, load_text80,      load_text120};
constexpr void (*SAVES[])() = {save_page_file, save_screen_file, save_icon_file};

template <size_t N>
void run_kind(void (*const (&table)[N])(), int16_t kind) {
  // Kind 1 runs the first entry; 0, negative kinds and kinds past the table's end do nothing.
  if (kind >= 1 && size_t(kind) <= N) table[kind - 1]();
}

}  // namespace

void run_load() {
  // Kept across the load and the redraw, then put back.
  const int16_t x = text_x;
  const int16_t y = text_y;
  run_kind(LOADS, disk_state.load_kind);
  leave_menu();
  page_to_screen();
  text_x = x;
  text_y = y;
}

void run_save() {
  // Must come before the save, since save_screen_file takes its rows from the page.
  screen_to_page();
  run_kind(SAVES, disk_state.save_kind);
  leave_menu();
  page_to_screen();
}

}  // namespace vellomatic
