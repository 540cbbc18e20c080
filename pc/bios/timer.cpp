// SPDX-License-Identifier: MIT
// Int 08h, the timer interrupt (IRQ0, 18.2 times a second): counts the tick
// at 0040:006Ch, passing midnight after TICKS_PER_DAY ticks (which sets
// 0040:0070h), calls the user tick interrupt 1Ch through its vector and
// ends the interrupt at the controller.

#include "pc/bios/bios_data.h"
#include "pc/bios/services.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t USER_TICK_VECTOR = 0x1C;

void count_tick(Memory& mem) {
  const uint32_t at = bios_data(BIOS_TICKS);
  uint32_t ticks = mem.read32(at) + 1;
  if (ticks >= TICKS_PER_DAY) {
    ticks = 0;
    mem.write8(bios_data(BIOS_MIDNIGHT), 1);
  }
  mem.write16(at, uint16_t(ticks));
  mem.write16(at + 2, uint16_t(ticks >> 16));
}

}  // namespace

void install_timer_services(Machine& machine) {
  const FarPtr tick = machine.add_rom_routine("int 08h timer", [&machine](Cpu& cpu) {
    count_tick(machine.memory());
    cpu.int_call_raw(USER_TICK_VECTOR);
    machine.io().out8(PIC_COMMAND_PORT, PIC_EOI);
    return NativeReturn::Iret;
  });
  machine.cpu().set_vector(0x08, tick);
  machine.cpu().set_vector(USER_TICK_VECTOR, machine.add_rom_routine("int 1Ch user tick", [](Cpu&) {
    return NativeReturn::Iret;
  }));
}

}  // namespace pc
