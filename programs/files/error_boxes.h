// SPDX-License-Identifier: MIT
#pragma once
// The error boxes of the file commands. Each waits for ENTER; Ctrl/PrtSc
// prints the screen meanwhile.

#include <cstdint>
#include <initializer_list>

namespace vellomatic {

struct BoxLine {
  int column;
  int row;
  const char* text;
};

// A framed box over (left, top)-(right, bottom) with its lines, closed by
// ENTER; Ctrl/PrtSc prints the screen meanwhile.
void show_message_box(int left, int top, int right, int bottom, std::initializer_list<BoxLine> lines);

// "!! SAVE error !!" with the message that the DOS error code calls for:
// access denied (a locked file or a directory), the disk full
// (DOS_DISK_FULL), or anything else.
void show_save_error(uint16_t dos_error);
void show_load_error();  // the name does not lead to a readable file
void show_kind_error();  // the file is not of the kind being loaded

}  // namespace vellomatic
