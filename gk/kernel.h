// SPDX-License-Identifier: MIT
#pragma once
// The resident graphics kernel: drawing on the CGA screen in its 640 x 200
// two-colour mode, text, the mouse cursor, mouse and key events, and
// directory searches, behind one far-call entry.
//
// The kernel lives in a memory block of its own (KERNEL_PARAGRAPHS):
//   0000h  "GK" and the version word
//   000Eh  KERNEL_SIGNATURE (FADEh), the word before the entry
//   0010h  the entry, a native routine; vector 7Ch points here
//   0020h  the screen BitmapDesc (26 bytes)
//   0040h  its row table: 200 far pointers into B800h (even rows from
//          offset 0, odd rows from 2000h)
//   0360h  the disk transfer area the directory search uses (128 bytes)
//
// Entry: SS:SP points at the caller's return address (IP, CS) and the
// argument words follow at SP+4; BX is the operation (gk/ops.h). The result
// is in AX, or DX:AX for 32 bits; every other register comes back as it
// was. The entry returns by RETF and the caller drops the arguments. An
// unknown operation returns 0. Every call is a safe point.

#include <cstdint>
#include <functional>

#include "gk/text/text_renderer.h"

namespace pc {
class Machine;
}

namespace gk {

inline constexpr uint8_t KERNEL_VECTOR = 0x7C;
inline constexpr uint16_t KERNEL_SIGNATURE = 0xFADE;
inline constexpr uint16_t KERNEL_PARAGRAPHS = 0x40;
inline constexpr uint16_t KERNEL_ENTRY_OFFSET = 0x0010;
inline constexpr uint16_t KERNEL_SCREEN_DESC_OFFSET = 0x0020;
inline constexpr uint16_t KERNEL_ROW_TABLE_OFFSET = 0x0040;
inline constexpr uint16_t KERNEL_DTA_OFFSET = 0x0360;
inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 200;

using DrawChar = std::function<text::Advance(Surface&, const ClipRect&, const text::TextState&,
                                             int, int, uint8_t)>;

struct KernelOptions {
  // Draws one character; the text renderer unless a test stands in for it.
  DrawChar draw_char = text::TextRenderer{};
};

// Allocates the kernel's block through DOS (int 21h, 48h), marks it as
// belonging to the system and installs the kernel there. Throws
// std::runtime_error when DOS has no room.
void install_kernel(pc::Machine& machine);
// Installs the kernel in a block of KERNEL_PARAGRAPHS that the caller owns.
void install_kernel(pc::Machine& machine, uint16_t segment, const KernelOptions& options = {});

}  // namespace gk
