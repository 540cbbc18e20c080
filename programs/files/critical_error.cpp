#include "programs/files/critical_error.h"

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "programs/core/keys.h"
#include "programs/core/menu.h"
#include "programs/isr/isr.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

int16_t critical_error_flag = 0;

namespace {

constexpr uint8_t DOS_ANSWER_IGNORE = 0;
constexpr KernelRect CRITICAL_BOX{102, 20, 528, 80};

struct CellText {
  int column, row;
  const char* text;
};
constexpr CellText CRITICAL_TEXTS[] = {
    {29, 4, "!! CRITICAL ERROR !!"},
    {18, 6, "Typical causes would be an open drive door"},
    {18, 7, "or attempting to write to a protected disk."},
    {29, 9, "Key ENTER to resume"},
};

}  // namespace

// Runs inside DOS: only the BIOS keyboard, the kernel and memory are used.
// The box stays up; the interrupted operation's caller redraws the window.
void critical_error_handler(isr::IsrRegisters& regs, const isr::IsrBlock&, isr::IsrExit&) {
  regs.ax = uint16_t((regs.ax & 0xFF00) | DOS_ANSWER_IGNORE);
  // A box already open (the file box) leaves the screen first, so that it
  // is not saved under the new one.
  leave_menu();
  menu_rect = CRITICAL_BOX;
  enter_menu();
  gk_frame_rect(menu_rect);
  for (const CellText& t : CRITICAL_TEXTS) draw_text_at_cell(t.column, t.row, t.text);
  while (read_key() != KEY_ENTER) {
  }
  critical_error_flag = CRITICAL_ERROR_SEEN;
}

int install_critical_error_handler(pc::dos::Process& process, pc::FarPtr memory) {
  isr::IsrRuntime runtime = isr::make_isr_runtime(
      process.machine().cpu(),
      [&process](std::string name, pc::NativeRoutine routine) {
        return process.add_native(std::move(name), std::move(routine));
      },
      memory.plus(CRITICAL_ERROR_LIMIT_AT), process.psp());
  return isr::install_isr(runtime, CRITICAL_ERROR_VECTOR, critical_error_handler,
                          CRITICAL_ERROR_ID, memory.plus(CRITICAL_ERROR_BLOCK_AT),
                          memory.plus(CRITICAL_ERROR_STACK_AT), CRITICAL_ERROR_LEVEL_BYTES,
                          CRITICAL_ERROR_MAX_LEVEL);
}

}  // namespace vellomatic
