// SPDX-License-Identifier: MIT
// Installing the kernel: its block, its entry at vector 7Ch, and the entry
// routine that dispatches every call through the operation table.

#include <memory>
#include <stdexcept>

#include "gk/kernel.h"
#include "gk/kernel/op_table.h"

namespace gk {

namespace {

constexpr uint16_t MCB_OWNER_SYSTEM = 0x0008;

// One call: a safe point, then the operation with the cursor out of the way
// when the operation reads or draws dots that the cursor may cover. Every
// register but the result's comes back as the caller left it.
pc::NativeReturn enter(Kernel& k, pc::Cpu& cpu) {
  cpu.safe_point();
  const pc::SavedRegisters saved(cpu.regs);
  const Args args(cpu.memory(), cpu.stack_top());
  const OpEntry* entry = find_op(cpu.regs.bx);
  uint32_t result = 0;
  if (entry) {
    if (entry->uses_screen && k.state().cursor.drawn &&
        !(entry->reach && k.cursor_clear_of(entry->reach(k, args))))
      k.cursor_take_down();
    result = entry->handler(k, args);
    if (entry->uses_screen) k.cursor_put_up();
  }
  saved.restore(cpu.regs);
  cpu.regs.ax = uint16_t(result);
  if (entry && entry->wide) cpu.regs.dx = uint16_t(result >> 16);
  return pc::NativeReturn::Retf;
}

void write_block_header(pc::Memory& m, uint16_t segment) {
  m.write8(pc::FarPtr{0, segment}, 'G');
  m.write8(pc::FarPtr{1, segment}, 'K');
  m.write16(pc::FarPtr{2, segment}, 1);
  m.write16(pc::FarPtr{KERNEL_ENTRY_OFFSET - 2, segment}, KERNEL_SIGNATURE);
}

// The arena's control block before `segment` names the system as owner, so
// the block stays when the program that was running at boot ends.
void mark_resident(pc::Memory& m, uint16_t segment) {
  const pc::FarPtr mcb{0, uint16_t(segment - 1)};
  const uint8_t kind = m.read8(mcb);
  if (kind == 'M' || kind == 'Z') m.write16(mcb.plus(1), MCB_OWNER_SYSTEM);
}

}  // namespace

void install_kernel(pc::Machine& machine) {
  pc::Cpu& cpu = machine.cpu();
  const pc::Registers saved = cpu.regs;
  cpu.regs.ax = 0x4800;
  cpu.regs.bx = KERNEL_PARAGRAPHS;
  cpu.int_call(0x21);
  const bool failed = cpu.regs.carry();
  const uint16_t segment = cpu.regs.ax;
  cpu.regs = saved;
  if (failed) throw std::runtime_error("no memory for the graphics kernel");
  mark_resident(machine.memory(), segment);
  install_kernel(machine, segment);
}

void install_kernel(pc::Machine& machine, uint16_t segment, const KernelOptions& options) {
  auto kernel = std::make_shared<Kernel>(machine, segment, options);
  write_block_header(machine.memory(), segment);
  const pc::FarPtr entry{KERNEL_ENTRY_OFFSET, segment};
  machine.cpu().register_native(entry, "graphics kernel", [kernel](pc::Cpu& cpu) {
    return enter(*kernel, cpu);
  });
  machine.cpu().set_vector(KERNEL_VECTOR, entry);
}

}  // namespace gk
