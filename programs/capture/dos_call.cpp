// SPDX-License-Identifier: MIT
#include "programs/capture/dos_call.h"

#include "pc/cpu.h"

namespace capture {

namespace {
// Passes calls to DOS through the processor's own registers: the record is loaded, int 21h issued
// and the results copied back.
constexpr uint8_t DOS_INTERRUPT = 0x21;
constexpr uint8_t DOS_INDOS_ADDRESS = 0x34;
}  // namespace

uint16_t dos_call(pc::Cpu& cpu, DosRegisters& registers) {
  pc::Registers& r = cpu.regs;
  r.ax = registers.ax;
  r.bx = registers.bx;
  r.cx = registers.cx;
  r.dx = registers.dx;
  r.si = registers.si;
  r.di = registers.di;
  r.ds = registers.ds;
  r.es = registers.es;
  cpu.int_call(DOS_INTERRUPT);
  // Stored back on failure too, so the record's AX then holds the error code.
  registers.ax = r.ax;
  registers.bx = r.bx;
  registers.cx = r.cx;
  registers.dx = r.dx;
  registers.si = r.si;
  registers.di = r.di;
  registers.es = r.es;
  return r.carry() ? r.ax : 0;
}

void far_copy(pc::Cpu& cpu, pc::FarPtr destination, pc::FarPtr source, uint16_t count) {
  pc::Memory& m = cpu.memory();
  // Bytes go in ascending order, which matters if the two ranges overlap.
  for (uint16_t i = 0; i < count; ++i) m.write8(destination.plus(i), m.read8(source.plus(i)));
}

pc::FarPtr get_indos_address(pc::Cpu& cpu) {
  DosRegisters r;
  // DOS takes the function number in AH, the high byte: 0x3400.
  r.ax = uint16_t(DOS_INDOS_ADDRESS << 8);
  dos_call(cpu, r);
  return pc::FarPtr{r.bx, r.es};
}

}  // namespace capture
