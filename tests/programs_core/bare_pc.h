// SPDX-License-Identifier: MIT
#pragma once
// A bare machine for the program's own arithmetic: no BIOS, DOS or kernel,
// only a stand-in kernel at vector 7Ch that answers every operation with 0
// and records which it was asked, the program's buffers placed by hand (the
// page straddling two 64 KB boundaries) and a small default font header.

#include <cstdint>
#include <vector>

#include "pc/machine.h"
#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "programs/core/program.h"
#include "programs/kernel/gk.h"
#include "programs/text/text_settings.h"

namespace vellomatic::testing {

struct BarePc {
  static constexpr pc::FarPtr KERNEL_ENTRY{0x0010, 0x9000};
  static constexpr pc::FarPtr SCRATCH{0x0000, 0x8000};
  static constexpr pc::FarPtr PAGE{0x0000, 0x1F00};  // linear 1F000h..3363Fh
  static constexpr pc::FarPtr SCREEN_SAVE{0x0000, 0x4000};
  static constexpr pc::FarPtr DEFAULT_FONT{0x0000, 0x5000};
  static constexpr pc::FarPtr ELECTED_FONT{0x0000, 0x5200};
  static constexpr pc::FarPtr STROKED_FONT{0x0000, 0x5800};

  pc::Machine machine;
  std::vector<uint16_t> kernel_ops;

  BarePc() {
    pc::Cpu& cpu = machine.cpu();
    cpu.regs.ss = 0x0700;
    cpu.regs.sp = 0x1000;
    machine.memory().write16(KERNEL_ENTRY.linear() - 2, KERNEL_SIGNATURE);
    cpu.register_native(KERNEL_ENTRY, "stand-in kernel", [this](pc::Cpu& c) {
      kernel_ops.push_back(c.regs.bx);
      c.regs.ax = 0;
      c.regs.dx = 0;
      return pc::NativeReturn::Retf;
    });
    cpu.set_vector(KERNEL_VECTOR, KERNEL_ENTRY);
    reset_program_state();
    attach_pc(cpu);
    gk_attach(cpu, SCRATCH, KERNEL_SCRATCH_SIZE);
    buffers.page_bitmap = PAGE;
    buffers.screen_save = SCREEN_SAVE;
    buffers.screen_memory = pc::FarPtr{0, pc::CGA_SEGMENT};
    buffers.default_map_font = DEFAULT_FONT;
    buffers.elected_map_font = ELECTED_FONT;
    buffers.stroked_font = STROKED_FONT;
    set_font_cell(DEFAULT_FONT, 8, 8, 6, 2);
  }
  ~BarePc() { gk_detach(); }

  // Bytes 86, 88, 92 and 94 of a bit-mapped font image.
  void set_font_cell(pc::FarPtr font, int8_t width, int8_t height, int8_t ascent, int8_t descent) {
    pc::Memory& m = machine.memory();
    m.write8(font.linear() + 86, uint8_t(width));
    m.write8(font.linear() + 88, uint8_t(height));
    m.write8(font.linear() + 92, uint8_t(ascent));
    m.write8(font.linear() + 94, uint8_t(descent));
  }

  uint8_t& page_byte(int row, int col) {
    return machine.memory().span(PAGE.linear() + uint32_t(row * PAGE_ROW_BYTES + col), 1)[0];
  }
  uint8_t& screen_byte(int line, int col) {
    const uint32_t at = (uint32_t(pc::CGA_SEGMENT) << 4) + uint32_t((line & 1) * 0x2000) +
                        uint32_t((line >> 1) * SCREEN_LINE_BYTES + col);
    return machine.memory().span(at, 1)[0];
  }
  uint8_t& save_byte(int line, int col) {
    return machine.memory().span(SCREEN_SAVE.linear() + uint32_t(line * SCREEN_LINE_BYTES + col), 1)[0];
  }
  std::vector<uint8_t> screen_save_copy() {
    auto s = machine.memory().span(SCREEN_SAVE.linear(), SCREEN_SAVE_SIZE);
    return {s.begin(), s.end()};
  }
  std::vector<uint8_t> page_copy() {
    auto s = machine.memory().span(PAGE.linear(), PAGE_BYTES);
    return {s.begin(), s.end()};
  }
};

// A byte that tells its page row and column apart from every other's.
inline uint8_t page_pattern(int row, int col) { return uint8_t(row * 7 + col * 13 + (row >> 5)); }

}  // namespace vellomatic::testing
