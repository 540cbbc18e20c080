// SPDX-License-Identifier: MIT
#include "programs/isr/chain_isr.h"

#include "pc/cpu.h"

namespace isr {

int chain_isr(pc::Cpu& cpu, pc::FarPtr previous, IsrRegisters& registers) {
  if (previous.is_null()) return 1;
  pc::Registers& r = cpu.regs;
  const pc::Registers caller = r;
  r.ax = registers.ax;
  r.bx = registers.bx;
  r.cx = registers.cx;
  r.dx = registers.dx;
  r.si = registers.si;
  r.di = registers.di;
  r.ds = registers.ds;
  r.es = registers.es;
  r.bp = registers.bp;
  // The frame an INT would push, returning to the trap; the previous
  // handler is entered with interrupts and single-stepping off.
  const uint16_t frame_sp = uint16_t(r.sp - 2);
  cpu.push16(registers.flags);
  cpu.push16(pc::HOST_RETURN_TRAP.segment);
  cpu.push16(pc::HOST_RETURN_TRAP.offset);
  r.flags = uint16_t((registers.flags & ~(pc::FLAG_INTERRUPT | pc::FLAG_TRAP)) |
                     pc::FLAGS_RESERVED);
  cpu.run_until_trap(previous);
  if (r.sp == frame_sp) cpu.pop16();  // a RETF left the flags word behind
  registers.ax = r.ax;
  registers.bx = r.bx;
  registers.cx = r.cx;
  registers.dx = r.dx;
  registers.si = r.si;
  registers.di = r.di;
  registers.ds = r.ds;
  registers.es = r.es;
  registers.bp = r.bp;
  registers.flags = r.flags;
  r = caller;
  return 0;
}

}  // namespace isr
