// SPDX-License-Identifier: MIT
// Int 17h, the printer services, for printer 0 (LPT1) only; other printer
// numbers in DX are left alone, as for a port that is not fitted.
//
//   AH  function                       returns
//   00h print the character in AL      AH status
//   01h initialise the printer         AH status
//   02h read the status                AH status
//
// Status bits: 80h not busy, 40h acknowledge, 20h out of paper, 10h
// selected, 08h I/O error, 01h time-out. A printer that is not ready never
// takes the character, so printing to it ends in a time-out. A program that
// prints is busy, not waiting: its keyboard polls between printed bytes do
// not let the PC idle.

#include "pc/bios/services.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t STATUS_NOT_BUSY = 0x80;
constexpr uint8_t STATUS_OUT_OF_PAPER = 0x20;
constexpr uint8_t STATUS_SELECTED = 0x10;
constexpr uint8_t STATUS_IO_ERROR = 0x08;
constexpr uint8_t STATUS_TIMEOUT = 0x01;

uint8_t status_bits(PrinterStatus status) {
  switch (status) {
    case PrinterStatus::Ready:
      return STATUS_NOT_BUSY | STATUS_SELECTED;
    case PrinterStatus::OffLine:
      return STATUS_IO_ERROR;
    case PrinterStatus::OutOfPaper:
      return STATUS_OUT_OF_PAPER | STATUS_IO_ERROR;
    case PrinterStatus::Failed:
      return STATUS_IO_ERROR;
  }
  return STATUS_IO_ERROR;
}

uint8_t print_char(Printer& printer, uint8_t ch) {
  const Printer::Sent sent = printer.send(ch);
  const uint8_t status = status_bits(sent.status);
  return sent.taken ? status : uint8_t(status | STATUS_TIMEOUT);
}

}  // namespace

void install_printer_services(Machine& machine) {
  const FarPtr entry = machine.add_rom_routine("int 17h printer", [&machine](Cpu& cpu) {
    Registers& r = cpu.regs;
    if (r.dx != 0) return NativeReturn::Iret;
    Printer& printer = machine.printer();
    switch (r.ah()) {
      case 0x00:
        r.set_ah(print_char(printer, r.al()));
        machine.note_activity();
        break;
      case 0x01:
      case 0x02:
        r.set_ah(status_bits(printer.status()));
        break;
      default:
        break;
    }
    return NativeReturn::Iret;
  });
  machine.cpu().set_vector(0x17, entry);
}

}  // namespace pc
