// SPDX-License-Identifier: MIT
// Start-up and shutdown of vellomatic, in this order: the kernel opened, the
// critical-error handler installed, the printer tables filled, the page and
// the buffers allocated from DOS, the program loop, the buffers released,
// the kernel closed.

#include "programs/core/main.h"

#include <string_view>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "programs/core/buffers.h"
#include "programs/print/print_jobs.h"
#include "programs/core/program.h"
#include "programs/files/critical_error.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

namespace {

constexpr uint8_t DOS_INTERRUPT = 0x21;
constexpr uint8_t DOS_DISPLAY_OUTPUT = 0x02;
constexpr int16_t INPUT_MODE_PROGRAM = 256;
constexpr int16_t INPUT_MODE_DOS = 0;
constexpr pc::FarPtr CGA_MEMORY{0, pc::CGA_SEGMENT};

// A line on the text screen through DOS, for the failures that end the
// program before or after the kernel's screen.
void say(std::string_view line) {
  pc::Cpu& cpu = pc_cpu();
  auto put = [&cpu](char c) {
    cpu.regs.set_ah(DOS_DISPLAY_OUTPUT);
    cpu.regs.set_dl(uint8_t(c));
    cpu.int_call(DOS_INTERRUPT);
  };
  for (char c : line) put(c);
  put('\r');
  put('\n');
}

// The critical-error handler on int 24h must be in place before the first
// disk access (the font loads). Its block and stack stay allocated until the
// program ends, when DOS puts the vector back and frees them.
bool install_critical_error(pc::dos::Process& process) {
  const pc::FarPtr memory = dos_allocate(CRITICAL_ERROR_MEMORY_BYTES);
  if (memory.is_null()) return false;
  return install_critical_error_handler(process, memory) == 0;
}

bool allocate_buffers() {
  buffers.page_bitmap = dos_allocate(PAGE_BYTES);
  if (buffers.page_bitmap.is_null()) return false;
  pc_memory().fill(buffers.page_bitmap.linear(), PAGE_BYTES, 0);
  buffers.stroked_font = dos_allocate(STROKED_FONT_SIZE);
  buffers.default_map_font = dos_allocate(DEFAULT_MAP_FONT_SIZE);
  buffers.work_buffer = dos_allocate(WORK_BUFFER_SIZE);
  buffers.screen_save = dos_allocate(SCREEN_SAVE_SIZE);
  buffers.screen_memory = CGA_MEMORY;
  buffers.elected_map_font = dos_allocate(ELECTED_MAP_FONT_SIZE);
  buffers.directory_listing = dos_allocate(DIRECTORY_LISTING_SIZE);
  buffers.dos_names = dos_allocate(DOS_NAMES_SIZE);
  for (pc::FarPtr b : {buffers.stroked_font, buffers.default_map_font, buffers.work_buffer,
                       buffers.screen_save, buffers.elected_map_font, buffers.directory_listing,
                       buffers.dos_names})
    if (b.is_null()) return false;
  return true;
}

void release_buffers() {
  for (pc::FarPtr* b : {&buffers.page_bitmap, &buffers.stroked_font, &buffers.default_map_font,
                        &buffers.work_buffer, &buffers.screen_save, &buffers.elected_map_font,
                        &buffers.directory_listing, &buffers.dos_names}) {
    dos_free(*b);
    *b = pc::FarPtr{};
  }
  for (pc::FarPtr block : program_state.work_bitmap_blocks) dos_free(block);
  program_state.work_bitmap_blocks.clear();
  program_state.work_bitmap = pc::FarPtr{};
}

void open_kernel() {
  gk_open_screen(program_state.screen_rect);
  gk_set_input_mode(INPUT_MODE_PROGRAM);
  gk_erase_rect(program_state.screen_rect);
  gk_get_screen_bitmap(program_state.screen_bitmap);
}

void close_kernel() {
  gk_close();
  gk_terminate();
  gk_set_input_mode(INPUT_MODE_DOS);
}

int exit_status(StartupFailure failure) {
  switch (failure) {
    case StartupFailure::None: return EXIT_OK;
    case StartupFailure::NoMemory:
      say("Vellomatic: not enough memory for the page and its buffers.");
      return EXIT_NO_MEMORY;
    case StartupFailure::MissingFont:
      say("Vellomatic: cannot load its fonts ROMAN.VEC, SYSTEM08.FNT and A1210.FNT.");
      return EXIT_MISSING_FONT;
  }
  return EXIT_OK;
}

int program_main(pc::dos::Process& process) {
  buffers.kernel_scratch = dos_allocate(KERNEL_SCRATCH_SIZE);
  if (buffers.kernel_scratch.is_null()) {
    say("Vellomatic: not enough memory to start.");
    return EXIT_NO_MEMORY;
  }
  gk_attach(pc_cpu(), buffers.kernel_scratch, KERNEL_SCRATCH_SIZE);
  if (gk_init() == -1) {
    gk_detach();
    dos_free(buffers.kernel_scratch);
    say("Vellomatic needs the graphics kernel, which is not loaded.");
    return EXIT_NO_KERNEL;
  }
  open_kernel();
  const bool installed = install_critical_error(process);
  const StartupFailure failure =
      installed && allocate_buffers() ? run_program_loop() : StartupFailure::NoMemory;
  release_buffers();
  close_kernel();
  gk_detach();
  dos_free(buffers.kernel_scratch);
  buffers.kernel_scratch = pc::FarPtr{};
  return exit_status(failure);
}

}  // namespace

int vellomatic_main(pc::dos::Process& process) {
  reset_program_state();
  attach_pc(process.machine().cpu());
  return program_main(process);
}

}  // namespace vellomatic
