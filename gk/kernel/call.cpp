// SPDX-License-Identifier: MIT
#include "gk/call.h"

#include <iterator>

#include "gk/kernel.h"

namespace gk {

// Makes one kernel call: words go on last to first, so the first lies lowest, and DX:AX is read
// before the register copy, stack pointer included, is put back.
uint32_t call_kernel(pc::Cpu& cpu, Op op, std::initializer_list<uint16_t> words) {
  const pc::Registers before = cpu.regs;
  for (auto it = std::rbegin(words); it != std::rend(words); ++it) cpu.push16(*it);
  cpu.regs.bx = uint16_t(op);
  cpu.regs.ax = 0;
  cpu.regs.ds = 0;
  cpu.far_call(cpu.vector(KERNEL_VECTOR));
  const uint32_t result = cpu.regs.ax | (uint32_t(cpu.regs.dx) << 16);
  cpu.regs = before;
  return result;
}

}  // namespace gk
