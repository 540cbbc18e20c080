// SPDX-License-Identifier: MIT
#include "programs/print/printer_port.h"

#include "programs/core/buffers.h"

namespace vellomatic {

namespace {

// Wraps two software interrupts. Printer calls load AH, AL and DX, raise the BIOS service and read
// its status from AH, while the console poll reads its answer from AL. They share the registers of
// one CPU, so each result is taken directly after its interrupt.
constexpr uint8_t BIOS_PRINTER = 0x17;
constexpr uint8_t PRINT_CHARACTER = 0x00;
constexpr uint8_t READ_STATUS = 0x02;
constexpr uint16_t PRINTER_0 = 0;
constexpr uint8_t STATUS_IO_ERROR = 0x08;

constexpr uint8_t DOS_INTERRUPT = 0x21;
constexpr uint8_t DOS_DIRECT_CONSOLE = 0x06;
constexpr uint8_t DIRECT_INPUT = 0xFF;

uint8_t printer_call(uint8_t service, uint8_t byte) {
  pc::Cpu& cpu = pc_cpu();
  cpu.regs.set_ah(service);
  cpu.regs.set_al(byte);
  cpu.regs.dx = PRINTER_0;
  cpu.int_call(BIOS_PRINTER);
  return cpu.regs.ah();
}

}  // namespace

uint16_t printer_write(uint8_t byte) {
  const uint8_t status = printer_call(PRINT_CHARACTER, byte);
  if (status & STATUS_IO_ERROR) return PRINTER_FAILED;
  // A status of 90h for byte 41h is answered as 9041h.
  return uint16_t((status << 8) | byte);
}

uint16_t printer_status() {
  return (printer_call(READ_STATUS, 0) & STATUS_IO_ERROR) ? PRINTER_FAILED : 0;
}

uint8_t poll_console() {
  pc::Cpu& cpu = pc_cpu();
  cpu.regs.set_ah(DOS_DIRECT_CONSOLE);
  cpu.regs.set_dl(DIRECT_INPUT);
  cpu.int_call(DOS_INTERRUPT);
  return cpu.regs.al();
}

}  // namespace vellomatic
