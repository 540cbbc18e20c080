// SPDX-License-Identifier: MIT
#pragma once
// The critical-error handler on int 24h: the "!! CRITICAL ERROR !!" box,
// ENTER to go on, Ignore as the answer to DOS, and critical_error_flag set
// for the file operation that was interrupted to see.

#include <cstdint>

#include "pc/memory.h"
#include "programs/isr/isr_block.h"

namespace pc::dos {
class Process;
}

namespace vellomatic {

// 99 after the critical-error box; the file operations clear it before
// their DOS calls and end quietly when they find it set.
inline constexpr int16_t CRITICAL_ERROR_SEEN = 99;
extern int16_t critical_error_flag;
// True when the critical-error box was seen since the flag was cleared.
inline bool critical() { return critical_error_flag == CRITICAL_ERROR_SEEN; }

inline constexpr uint8_t CRITICAL_ERROR_VECTOR = 0x24;
inline constexpr const char* CRITICAL_ERROR_ID = "VLX1.1 CRIT ERR";
inline constexpr uint16_t CRITICAL_ERROR_LEVEL_BYTES = 1000;
inline constexpr uint16_t CRITICAL_ERROR_MAX_LEVEL = 2;

// The box, (102, 20)-(528, 80), and the screen rows it covers.
inline constexpr int16_t CRITICAL_BOX_LEFT = 102, CRITICAL_BOX_TOP = 20;
inline constexpr int16_t CRITICAL_BOX_RIGHT = 528, CRITICAL_BOX_BOTTOM = 80;
inline constexpr uint16_t CRITICAL_BOX_ROWS = CRITICAL_BOX_BOTTOM - CRITICAL_BOX_TOP + 1;
inline constexpr uint16_t CRITICAL_ROW_BYTES = 80;

// The box's own font: the BIOS's 8 x 8 glyphs 00h..7Fh as a bit-mapped
// image in the kernel's cell layout, built at start-up, so the box can be
// read before the default fonts are loaded (and whatever they hold).
inline constexpr uint16_t CRITICAL_FONT_GLYPHS = 128;
inline constexpr uint16_t CRITICAL_FONT_BYTES = 96 + CRITICAL_FONT_GLYPHS * 8;

// The handler's memory, one area in the program's PC memory:
//   0     the IsrBlock, 68 bytes
//   68    the stack-limit word of the run-time
//   70    the private stack, 2 levels of 1000 bytes
//   2070  the box's font image (1120 bytes)
//   3190  the screen rows under the box while it is up (61 x 80 bytes)
inline constexpr uint16_t CRITICAL_ERROR_BLOCK_AT = 0;
inline constexpr uint16_t CRITICAL_ERROR_LIMIT_AT = isr::ISR_BLOCK_BYTES;
inline constexpr uint16_t CRITICAL_ERROR_STACK_AT = CRITICAL_ERROR_LIMIT_AT + 2;
inline constexpr uint16_t CRITICAL_ERROR_FONT_AT =
    CRITICAL_ERROR_STACK_AT + CRITICAL_ERROR_LEVEL_BYTES * CRITICAL_ERROR_MAX_LEVEL;
inline constexpr uint16_t CRITICAL_ERROR_SAVE_AT = CRITICAL_ERROR_FONT_AT + CRITICAL_FONT_BYTES;
inline constexpr uint32_t CRITICAL_ERROR_MEMORY_BYTES =
    CRITICAL_ERROR_SAVE_AT + uint32_t(CRITICAL_BOX_ROWS) * CRITICAL_ROW_BYTES;

void critical_error_handler(isr::IsrRegisters& regs, const isr::IsrBlock& block,
                            isr::IsrExit& exit);

// Installs critical_error_handler on int 24h for the running program, in
// `memory` (CRITICAL_ERROR_MEMORY_BYTES, allocated at start-up and kept
// until the program ends; DOS puts int 24h back at the end). Returns
// install_isr's answer.
int install_critical_error_handler(pc::dos::Process& process, pc::FarPtr memory);

}  // namespace vellomatic
