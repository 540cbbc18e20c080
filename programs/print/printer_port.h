// SPDX-License-Identifier: MIT
#pragma once
// The first parallel printer through the BIOS printer service (int 17h,
// printer 0), and the keyboard poll the jobs make between passes (DOS
// direct console input, which does not wait).

#include <cstdint>

namespace vellomatic {

// What printer_write and printer_status answer when the printer reports an
// I/O error (status bit 3).
inline constexpr uint16_t PRINTER_FAILED = 100;

// Prints one byte (service 0). Answers PRINTER_FAILED on an I/O error, else
// the status in the high byte and the character in the low byte.
uint16_t printer_write(uint8_t byte);
// Reads the status (service 2): PRINTER_FAILED on an I/O error, else 0.
uint16_t printer_status();
// The character of a waiting key, 0 when none is waiting (DOS 06h, DL FFh).
uint8_t poll_console();

}  // namespace vellomatic
