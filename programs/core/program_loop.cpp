// SPDX-License-Identifier: MIT
// The program loop: defaults, fonts, the title and mouse menu, then the text
// mode and the graphics mode in turn until the exit box ends the run.

#include "programs/core/buffers.h"
#include "programs/core/hit_rects.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/core/keys.h"
#include "programs/core/program.h"
#include "programs/draw/graphics_mode.h"
#include "programs/files/critical_error.h"
#include "programs/files/disk_state.h"
#include "programs/files/file_box.h"
#include "programs/print/print_jobs.h"
#include "programs/print/print_menu.h"
#include "programs/print/selection_rect.h"
#include "programs/transform/rotation.h"
#include "programs/transform/shifter.h"
#include "programs/text/text_mode.h"
#include "programs/text/text_settings.h"

namespace vellomatic {

// Runs the start-up steps once, then alternates the two modes until a text-mode run leaves
// MODE_EXIT in the shared program_state. A start-up step that fails returns its own reason at
// once, so neither mode runs without the fonts or the work bitmap.
ProgramState program_state;

namespace {

constexpr uint32_t FONT_CELL_WIDTH = 86;

}  // namespace

StartupFailure run_program_loop() {
  gk_set_mouse_type(0);
  gk_set_cursor_limits(0, 0, 639, 199);
  gk_set_mouse_ratio(0, 0);
  if (!load_default_fonts()) return StartupFailure::MissingFont;
  // This has to follow the font load, since the byte comes out of the font image that load puts
  // into the buffer.
  text_settings.space_width =
      int8_t(pc_memory().read8(buffers.elected_map_font.linear() + FONT_CELL_WIDTH));
  if (!show_title_and_mouse_menu()) return StartupFailure::NoMemory;
  for (;;) {
    run_text_mode();
    if (program_state.mode_request == MODE_EXIT) return StartupFailure::None;
    save_screen();
    // save_screen ends by showing the text cursor, so the cursor is hidden after it; in the other
    // order it would still be on when graphics mode starts.
    hide_text_cursor();
    graphics_mode();
  }
}

// The list of work bitmap blocks is forgotten here, not released, so the blocks must be given back
// to DOS before this call.
void reset_program_state() {
  buffers = ProgramBuffers{};
  screen_window = ScreenWindow{};
  program_state = ProgramState{};
  critical_error_flag = 0;
  reset_text_settings();
  reset_menu_state();
  reset_hit_rects();
  reset_disk_state();
  reset_file_box();
  reset_printing();
  reset_text_mode();
  reset_graphics_mode();
  reset_selection_rects();
  reset_shifter();
  reset_rotation();
}

}  // namespace vellomatic
