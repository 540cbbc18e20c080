// SPDX-License-Identifier: MIT
// The prompt's Ctrl-C and critical-error handlers.
//
// Ctrl-C in a built-in or at the prompt ends that command (the line being
// typed is dropped); a program started from here is ended by it. A
// critical error is asked about by DOS's own handler, to which the prompt's
// chains; Abort in a built-in ends that command, not the prompt. A Fail
// (or an Ignore that DOS turns into one) is remembered for the command, which
// then says no more than DOS did.

#include <utility>

#include "pc/command/shell.h"
#include "pc/dos/dos.h"
#include "pc/dos/errors.h"

namespace pc::command {

namespace {

using namespace dos;

bool fails_the_call(uint8_t answer, uint8_t flags) {
  return answer == CRITICAL_FAIL || (answer == CRITICAL_IGNORE && !(flags & CRITICAL_ALLOW_IGNORE));
}

}  // namespace

void Shell::install_handlers() {
  const uint16_t own = process_.psp();
  auto own_is_running = [own](Cpu& c) {
    c.regs.set_ah(0x62);
    c.int_call(0x21);
    return c.regs.bx == own;
  };
  const FarPtr on_break = process_.add_native("Ctrl-C", [own_is_running](Cpu& c) {
    const Registers entry = c.regs;
    if (own_is_running(c)) throw CommandCancelled{};
    c.regs = entry;
    c.regs.set_carry(true);
    return NativeReturn::Retf;
  });
  dos_critical_handler_ = cpu_.vector(0x24);
  const FarPtr on_critical = process_.add_native("critical error", [this, own_is_running](Cpu& c) {
    const Registers entry = c.regs;
    if (quiet_) {
      c.regs.set_al(CRITICAL_FAIL);
      return NativeReturn::Iret;
    }
    // As INT would: the flags, then the far call; DOS's handler IRETs.
    c.push16(c.regs.flags);
    c.far_call(dos_critical_handler_);
    const uint8_t answer = c.regs.al();
    if (answer == CRITICAL_ABORT && own_is_running(c)) throw CommandCancelled{};
    if (fails_the_call(answer, entry.ah())) answered_fail_ = true;
    c.regs = entry;
    c.regs.set_al(answer);
    return NativeReturn::Iret;
  });
  for (const auto& [number, handler] : {std::pair{0x23, on_break}, std::pair{0x24, on_critical}}) {
    cpu_.regs.ax = uint16_t(0x2500 | number);
    cpu_.regs.ds = handler.segment;
    cpu_.regs.dx = handler.offset;
    cpu_.int_call(0x21);
  }
}

}  // namespace pc::command
