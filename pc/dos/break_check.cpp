// SPDX-License-Identifier: MIT
// Ctrl-C seen while DOS writes to the console: as DOS does on its console
// output, the keyboard buffer is looked at (without counting as a poll of
// an idle program) and a Ctrl-C waiting at its head is taken and handled
// like one read by a console function.

#include "pc/bios/key_ring.h"
#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {
constexpr uint8_t CTRL_C = 0x03;
}

void DosKernel::check_break(Call& call) {
  const auto key = KeyRing(memory).peek();
  if (!key || uint8_t(*key) != CTRL_C) return;
  cpu.regs.ax = 0;
  cpu.int_call(0x16);
  ctrl_c(call);
}

}  // namespace pc::dos
