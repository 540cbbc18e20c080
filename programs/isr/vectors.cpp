// SPDX-License-Identifier: MIT
#include "programs/isr/vectors.h"

#include "pc/cpu.h"

namespace isr {

namespace {
// Reads and replaces interrupt vectors through DOS calls made on the given processor, and switches
// its interrupt flag.
bool valid_vector(int vector) { return vector >= 0 && vector <= 255; }
}  // namespace

int get_vector(pc::Cpu& cpu, int vector, pc::FarPtr& out) {
  if (!valid_vector(vector)) return 1;
  pc::Registers& r = cpu.regs;
  const uint16_t ax = r.ax, bx = r.bx, es = r.es;
  r.set_ah(0x35);
  r.set_al(uint8_t(vector));
  cpu.int_call(0x21);
  // DOS answers in ES:BX, so the pair must be taken before the caller's registers are put back.
  out = pc::FarPtr{r.bx, r.es};
  r.ax = ax;
  r.bx = bx;
  r.es = es;
  return 0;
}

int set_vector(pc::Cpu& cpu, int vector, pc::FarPtr target) {
  if (!valid_vector(vector)) return 1;
  pc::Registers& r = cpu.regs;
  const uint16_t ax = r.ax, dx = r.dx, ds = r.ds;
  r.set_ah(0x25);
  r.set_al(uint8_t(vector));
  r.dx = target.offset;
  r.ds = target.segment;
  cpu.int_call(0x21);
  r.ax = ax;
  r.dx = dx;
  r.ds = ds;
  return 0;
}

int interrupts_off(pc::Cpu& cpu) {
  // Sampled before CLI clears it, so a caller can later hand the result to set_interrupts and get
  // the earlier state back.
  const bool was = cpu.regs.interrupts_enabled();
  cpu.cli();
  return was ? 1 : 0;
}

int interrupts_on(pc::Cpu& cpu) {
  const bool was = cpu.regs.interrupts_enabled();
  cpu.sti();
  return was ? 1 : 0;
}

int set_interrupts(pc::Cpu& cpu, int enable) {
  return enable != 0 ? interrupts_on(cpu) : interrupts_off(cpu);
}

}  // namespace isr
