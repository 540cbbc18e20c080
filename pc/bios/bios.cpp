// SPDX-License-Identifier: MIT
#include "pc/bios/bios.h"

#include "pc/bios/bios_data.h"
#include "pc/bios/key_ring.h"
#include "pc/bios/services.h"
#include "pc/bios/video_font.h"
#include "pc/machine.h"

namespace pc {

namespace {

// The equipment word: one diskette drive, the planar memory fitted, an
// 80-column colour display at power-on, two serial ports, one printer.
constexpr uint16_t EQUIPMENT_DISKETTE = 0x0001;
constexpr uint16_t EQUIPMENT_PLANAR_MEMORY = 0x000C;
constexpr uint16_t EQUIPMENT_COLOR_80 = 0x0020;
constexpr uint16_t EQUIPMENT_TWO_SERIAL = 0x0400;
constexpr uint16_t EQUIPMENT_ONE_PRINTER = 0x4000;
// The five parts share no bits, so the OR gives 442Dh, the word int 11h returns in AX.
constexpr uint16_t EQUIPMENT = EQUIPMENT_DISKETTE | EQUIPMENT_PLANAR_MEMORY | EQUIPMENT_COLOR_80 |
                               EQUIPMENT_TWO_SERIAL | EQUIPMENT_ONE_PRINTER;
constexpr uint8_t PRINTER_TIMEOUT = 0x14;
constexpr uint8_t TEXT_MODE_80 = 3;

void fill_data_area(Memory& mem) {
  // Clears 0040:0000h to 00FFh and so must come before the field writes below; ports not set
  // afterwards, such as the third and fourth serial ones, stay 0.
  mem.fill(bios_data(0), 0x100, 0);
  mem.write16(bios_data(BIOS_COM_PORTS), COM1_BASE);
  mem.write16(bios_data(BIOS_COM_PORTS + 2), COM2_BASE);
  mem.write16(bios_data(BIOS_LPT_PORTS), LPT1_BASE);
  mem.write16(bios_data(BIOS_EQUIPMENT), EQUIPMENT);
  mem.write16(bios_data(BIOS_MEMORY_KIB), MEMORY_KIB);
  // The fill left head and tail at 0, which reads as empty, but the first push would then
  // overwrite the COM1 base at offset 0.
  KeyRing(mem).reset();
  // KeyRing wraps by its constants and does not read these two fields, so changing them does not
  // move the ring.
  mem.write16(bios_data(BIOS_KEY_RING_START_FIELD), BIOS_KEY_RING);
  mem.write16(bios_data(BIOS_KEY_RING_END_FIELD), BIOS_KEY_RING_END);
  mem.write16(bios_data(BIOS_CRT_BASE), CRTC_INDEX_PORT);
  mem.write8(bios_data(BIOS_PRINTER_TIMEOUTS), PRINTER_TIMEOUT);
}

void copy_font_to_rom(Memory& mem) {
  uint32_t at = ROM_FONT_ADDRESS.linear();
  for (const Glyph& glyph : rom_font())
    for (const uint8_t line : glyph) mem.write8(at++, line);
}

}  // namespace

void install_bios(Machine& machine) {
  Memory& mem = machine.memory();
  fill_data_area(mem);
  copy_font_to_rom(mem);
  machine.cpu().set_vector(EXTRA_FONT_VECTOR, FarPtr{});
  install_timer_services(machine);
  install_keyboard_interrupt(machine);
  install_keyboard_services(machine);
  install_video_services(machine);
  install_printer_services(machine);
  install_equipment_services(machine);
  // Comes after the fill, which would wipe any mode state held in the data area.
  set_video_mode(machine, TEXT_MODE_80);
}

}  // namespace pc
