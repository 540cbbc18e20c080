// SPDX-License-Identifier: MIT
// Int 11h, the equipment word (0040:0010h), and int 12h, the memory size in
// KiB (0040:0013h), both in AX.

#include "pc/bios/bios_data.h"
#include "pc/bios/services.h"
#include "pc/machine.h"

namespace pc {

void install_equipment_services(Machine& machine) {
  const auto reader = [&machine](uint16_t field) {
    return [&machine, field](Cpu& cpu) {
      cpu.regs.ax = machine.memory().read16(bios_data(field));
      return NativeReturn::Iret;
    };
  };
  machine.cpu().set_vector(0x11,
                           machine.add_rom_routine("int 11h equipment", reader(BIOS_EQUIPMENT)));
  machine.cpu().set_vector(0x12,
                           machine.add_rom_routine("int 12h memory size", reader(BIOS_MEMORY_KIB)));
}

}  // namespace pc
