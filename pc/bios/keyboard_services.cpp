// SPDX-License-Identifier: MIT
// Int 16h, the keyboard services.
//
//   AH  function
//   00h wait for a key and take it from the ring: AX key word
//   01h look at the next key: ZF clear and AX key word, or ZF set when the
//       ring is empty (the key stays in the ring)
//   02h AL shift flags (0040:0017h)
//
// Waiting never spins: with interrupts enabled the PC idles until the next
// event or tick (Machine::wait_for_event). An empty answer to 01h counts as
// an empty poll, so that a program polling in a loop idles too.

#include "pc/bios/bios_data.h"
#include "pc/bios/key_ring.h"
#include "pc/bios/services.h"
#include "pc/machine.h"

namespace pc {

namespace {

void read_key(Machine& m, Cpu& cpu) {
  KeyRing ring(m.memory());
  cpu.sti();
  for (;;) {
    if (const auto key = ring.pop()) {
      cpu.regs.ax = *key;
      m.note_activity();
      return;
    }
    m.wait_for_event();
  }
}

void peek_key(Machine& m, Cpu& cpu) {
  KeyRing ring(m.memory());
  cpu.sti();
  const auto key = ring.peek();
  set_caller_flag(cpu, FLAG_ZERO, !key);
  if (key) {
    cpu.regs.ax = *key;
    m.note_activity();
  } else {
    m.note_empty_poll();
  }
}

void shift_flags(Machine& m, Cpu& cpu) {
  cpu.regs.set_al(m.memory().read8(bios_data(BIOS_SHIFT_FLAGS)));
}

}  // namespace

void install_keyboard_services(Machine& machine) {
  const FarPtr entry = machine.add_rom_routine("int 16h keyboard", [&machine](Cpu& cpu) {
    switch (cpu.regs.ah()) {
      case 0x00:
        read_key(machine, cpu);
        break;
      case 0x01:
        peek_key(machine, cpu);
        break;
      case 0x02:
        shift_flags(machine, cpu);
        break;
      default:
        break;
    }
    return NativeReturn::Iret;
  });
  machine.cpu().set_vector(0x16, entry);
}

}  // namespace pc
