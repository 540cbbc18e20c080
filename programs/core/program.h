// SPDX-License-Identifier: MIT
#pragma once
// The spine of the program: the records that live from start-up to shutdown
// outside the page, the text mode and the boxes, and the steps between them.

#include <cstdint>
#include <vector>

#include "pc/memory.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// What ends a text-mode run.
inline constexpr uint8_t MODE_TO_GRAPHICS = 1;
inline constexpr uint8_t MODE_EXIT = 'X';

// The chosen line of the mouse menu: 0..5 for F1..F6, 99 for F7.
inline constexpr int16_t NO_MOUSE_CHOICE = 99;
// The code gk_set_mouse_type takes for a mouse_choice.
int16_t mouse_code(int16_t choice);

// The program loop's own records.
struct ProgramState {
  uint8_t mode_request = 0;
  int16_t mouse_choice = 0;
  KernelRect screen_rect;
  pc::FarPtr screen_bitmap;  // the kernel's screen descriptor
  pc::FarPtr work_bitmap;    // the off-screen descriptor in its shape
  // Every DOS block that belongs to work_bitmap, released at shutdown.
  std::vector<pc::FarPtr> work_bitmap_blocks;
};
extern ProgramState program_state;

// How the program loop ended when it could not run.
enum class StartupFailure { None, NoMemory, MissingFont };

StartupFailure run_program_loop();
bool load_default_fonts();
bool show_title_and_mouse_menu();
bool build_work_bitmap();
void confirm_exit();

// Puts every long-lived record of the program back to its start value, so
// one process can run the program on many PCs one after another.
void reset_program_state();

}  // namespace vellomatic
