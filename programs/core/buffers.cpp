// SPDX-License-Identifier: MIT
#include "programs/core/buffers.h"

#include <stdexcept>

namespace vellomatic {

ProgramBuffers buffers;

namespace {

pc::Cpu* attached_cpu = nullptr;

constexpr uint8_t DOS_INTERRUPT = 0x21;
constexpr uint8_t DOS_ALLOCATE = 0x48;
constexpr uint8_t DOS_FREE = 0x49;
constexpr uint32_t PARAGRAPH = 16;
constexpr uint32_t MAX_PARAGRAPHS = 0xFFFF;

}  // namespace

void attach_pc(pc::Cpu& cpu) { attached_cpu = &cpu; }

pc::Cpu& pc_cpu() {
  if (!attached_cpu) throw std::logic_error("vellomatic runs without a PC");
  return *attached_cpu;
}

pc::Memory& pc_memory() { return pc_cpu().memory(); }

pc::FarPtr dos_allocate(uint32_t bytes) {
  // Rounds up to whole paragraphs: 83520 bytes take 5220, and a single byte takes 1.
  const uint32_t paragraphs = (bytes + PARAGRAPH - 1) / PARAGRAPH;
  if (paragraphs == 0 || paragraphs > MAX_PARAGRAPHS) return {};
  pc::Cpu& cpu = pc_cpu();
  cpu.regs.set_ah(DOS_ALLOCATE);
  cpu.regs.bx = uint16_t(paragraphs);
  cpu.int_call(DOS_INTERRUPT);
  if (cpu.regs.carry()) return {};
  return pc::FarPtr{0, cpu.regs.ax};
}

void dos_free(pc::FarPtr block) {
  // Shutdown after a partly failed allocation passes null pointers here.
  if (block.is_null()) return;
  pc::Cpu& cpu = pc_cpu();
  cpu.regs.set_ah(DOS_FREE);
  cpu.regs.es = block.segment;
  cpu.int_call(DOS_INTERRUPT);
}

}  // namespace vellomatic
