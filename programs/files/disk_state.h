// SPDX-License-Identifier: MIT
#pragma once
// The selections of the disk menus and the state the file commands keep
// between runs of their boxes, all alive for the whole run.

#include <cstdint>

#include "programs/text/text_settings.h"

namespace vellomatic {

// Load File Options: 1 page, 2 screen, 3 icon, 4 bit-mapped font, 5 stroked
// font, 6 Text80, 7 Text120.
enum LoadKind : int16_t {
  LOAD_PAGE = 1,
  LOAD_SCREEN = 2,
  LOAD_ICON = 3,
  LOAD_MAP_FONT = 4,
  LOAD_STROKED_FONT = 5,
  LOAD_TEXT80 = 6,
  LOAD_TEXT120 = 7,
};
// Save File: 1 page, 2 screen, 3 icon.
enum SaveKind : int16_t { SAVE_PAGE = 1, SAVE_SCREEN = 2, SAVE_ICON = 3 };
// MiniDOS Options: 5 directory, 6 drive, 7 path, 8 lock/unlock, 9 delete.
enum MinidosChoice : int16_t {
  MINIDOS_DIRECTORY = 5,
  MINIDOS_DRIVE = 6,
  MINIDOS_PATH = 7,
  MINIDOS_LOCK = 8,
  MINIDOS_DELETE = 9,
};
enum OverlayMode : int16_t { REPLACE = 0, OVERLAY = 1 };

// The selections of the disk menus and what the file commands keep.
struct DiskState {
  int16_t disk_menu_choice = 1;  // 1 load, 2 save, 3 MiniDOS
  int16_t load_kind = LOAD_PAGE;
  int16_t save_kind = SAVE_PAGE;
  int16_t minidos_choice = MINIDOS_DIRECTORY;
  int16_t overlay_mode = REPLACE;
  int16_t new_drive = 0;  // the drive last chosen, 0 = A
  // The text mode's font kind while a disk command runs: the menus and the
  // direct keys put it here before the command and take it back afterwards;
  // a font load writes the kind of the font it loaded, which is how that
  // font becomes current.
  FontKind kept_font_kind = DEFAULT_MAP;
};
extern DiskState disk_state;

void reset_disk_state();

}  // namespace vellomatic
