// SPDX-License-Identifier: MIT
#include "programs/files/error_boxes.h"

#include "programs/core/menu.h"
#include "programs/files/dos_calls.h"

namespace vellomatic {

namespace {

// Builds the error boxes on show_message_box, which draws the frame and the lines, holds the
// program in wait_for_key until ENTER, and then closes the box. The save, load and kind errors
// reach it through show_box, which fixes the left, top and right edges so that just the bottom one
// varies with the text.
void show_box(int bottom, std::initializer_list<BoxLine> lines) { show_message_box(142, 20, 498, bottom, lines); }

}  // namespace

void show_message_box(int left, int top, int right, int bottom, std::initializer_list<BoxLine> lines) {
  open_framed_menu(left, top, right, bottom);
  for (const BoxLine& line : lines) draw_text_at_cell(line.column, line.row, line.text);
  wait_for_key({KEY_ENTER});
  leave_menu();
}

void show_save_error(uint16_t dos_error) {
  // This text stands for any code not tested below. DOS_DISK_FULL comes from dos_write, not from
  // DOS itself.
  BoxLine message{24, 6, "Invalid drive, path or filename."};
  if (dos_error == DOS_ACCESS_DENIED) message = {24, 6, "File is locked against writing."};
  if (dos_error == DOS_DISK_FULL) message = {25, 6, "Insufficient space for file."};
  show_box(80, {{32, 4, "!! SAVE error !!"}, message, {30, 8, "Key ENTER to resume"}});
}

void show_load_error() {
  show_box(90, {{32, 4, "!! LOAD error !!"},
                {22, 6, "This error normally results from an"},
                {22, 7, "incorrectly entered file.  Verify"},
                {22, 8, "drive, path and filename/extender."},
                {30, 10, "Key ENTER to resume"}});
}

void show_kind_error() {
  show_box(90, {{32, 4, "!! LOAD error !!"},
                {22, 6, "The kind of file you are attempting to"},
                {22, 7, "load is inappropriate for the type of"},
                {22, 8, "load operation that you've selected."},
                {30, 10, "Key ENTER to resume"}});
}

}  // namespace vellomatic
