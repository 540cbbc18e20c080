// SPDX-License-Identifier: MIT
#include "programs/files/disk_state.h"

namespace vellomatic {

int16_t disk_menu_choice = 1;
int16_t load_kind = LOAD_PAGE;
int16_t save_kind = SAVE_PAGE;
int16_t minidos_choice = MINIDOS_DIRECTORY;
int16_t overlay_mode = REPLACE;
int16_t new_drive = 0;
FontKind kept_font_kind = DEFAULT_MAP;

void reset_disk_state() {
  disk_menu_choice = 1;
  load_kind = LOAD_PAGE;
  save_kind = SAVE_PAGE;
  minidos_choice = MINIDOS_DIRECTORY;
  overlay_mode = REPLACE;
  new_drive = 0;
  kept_font_kind = DEFAULT_MAP;
}

}  // namespace vellomatic
