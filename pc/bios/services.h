// SPDX-License-Identifier: MIT
#pragma once
// The installers of the BIOS's interrupt services, one per topic, and the
// helpers they share. install_bios calls them in turn.

#include <cstdint>

#include "pc/cpu.h"
#include "pc/registers.h"

namespace pc {

class Machine;

void install_timer_services(Machine& machine);      // int 08h, 1Ch
void install_keyboard_interrupt(Machine& machine);  // int 09h, 05h, 1Bh
void install_keyboard_services(Machine& machine);   // int 16h
void install_video_services(Machine& machine);      // int 10h
void install_printer_services(Machine& machine);    // int 17h
void install_equipment_services(Machine& machine);  // int 11h, 12h

// Int 10h function 00h: programs the CGA for `mode` and clears the screen.
// Modes the CGA does not have are ignored.
void set_video_mode(Machine& machine, uint8_t mode);

// Changes a flag in the FLAGS word that the handler's IRET will restore, so
// that a result flag (ZF, CF) reaches the caller. Valid at the top of a
// handler entered by INT, while SP points at the pushed IP.
inline void set_caller_flag(Cpu& cpu, Flag flag, bool on) {
  const uint32_t at = cpu.stack_top().plus(4).linear();
  const uint16_t flags = cpu.memory().read16(at);
  cpu.memory().write16(at, uint16_t(on ? (flags | flag) : (flags & ~flag)));
}

}  // namespace pc
