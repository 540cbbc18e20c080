// SPDX-License-Identifier: MIT
#include "programs/isr/install_isr.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "programs/isr/vectors.h"

namespace isr {

namespace {

// The native behind a block's handler address: it takes the three far
// pointers of a far call (registers, block, exit; registers lowest), runs
// the C++ handler on copies of the records and writes back the two the
// handler may change.
pc::NativeRoutine handler_routine(IsrHandler handler) {
  // The closure owns the handler, so the caller's function object need not outlive the
  // installation.
  return [handler = std::move(handler)](pc::Cpu& cpu) {
    pc::Memory& m = cpu.memory();
    // The far call's return address fills the top 4 bytes, so the pointers lie at SP + 4, + 8 and
    // + 12.
    const pc::FarPtr args = cpu.stack_top().plus(4);
    const pc::FarPtr regs_at = m.read_far(args);
    const pc::FarPtr block_at = m.read_far(args.plus(4));
    const pc::FarPtr exit_at = m.read_far(args.plus(8));
    auto regs = m.read_record<IsrRegisters>(regs_at.linear());
    const auto block = m.read_record<IsrBlock>(block_at.linear());
    auto exit = m.read_record<IsrExit>(exit_at.linear());
    handler(regs, block, exit);
    // Whole records go back, so anything the handler wrote directly to these two in PC memory is
    // replaced by its copies.
    m.write_record(regs_at.linear(), regs);
    m.write_record(exit_at.linear(), exit);
    // The arguments stay on the stack; dispatch_isr removes their 12 bytes.
    return pc::NativeReturn::Retf;
  };
}

}  // namespace

void pad_identifier(std::string_view identifier, char (&out)[ISR_ID_BYTES]) {
  if (identifier.size() >= ISR_ID_BYTES)
    throw std::invalid_argument("interrupt-routine identifier longer than 15 characters: " +
                                std::string(identifier));
  // Zeros every byte first because find_isr compares all 16, padding included.
  std::memset(out, 0, ISR_ID_BYTES);
  std::memcpy(out, identifier.data(), identifier.size());
}

int install_isr(IsrRuntime& runtime, int vector, IsrHandler handler,
                std::string_view identifier, pc::FarPtr block, pc::FarPtr stack_area,
                uint16_t bytes_per_level, uint16_t max_level) {
  if (vector < 0 || vector > 255) return 1;
  pc::Cpu& cpu = *runtime.cpu;
  IsrBlock b{};
  // A too long identifier throws here, before the handler is registered or memory and vector are
  // changed.
  pad_identifier(identifier, b.identifier);
  b.nop = OP_NOP;
  b.call_far = OP_CALL_FAR;
  b.dispatcher = runtime.dispatcher;
  b.iret = OP_IRET;
  b.retf = OP_RETF;
  b.stack_area = stack_area;
  b.bytes_per_level = bytes_per_level;
  // The level 0 value; dispatch_isr adds one slice on entry. With offset 100h and 80h bytes per
  // level, the first handler starts at SP 180h and a nested one at 200h.
  b.stack_offset = stack_area.offset;
  // DS and ES are taken as they stand now, so the caller must have loaded the segments the handler
  // needs.
  b.data_segment = cpu.regs.ds;
  b.extra_segment = cpu.regs.es;
  b.handler = runtime.add_native("isr handler " + std::string(identifier),
                                 handler_routine(std::move(handler)));
  b.owner_psp = runtime.psp;
  b.level = 0;
  b.max_level = max_level;
  b.signature = ISR_SIGNATURE;
  b.signature_complement = ISR_SIGNATURE_COMPLEMENT;
  // Written before the vector changes, so an interrupt cannot enter an unfilled block.
  cpu.memory().write_record(block.linear(), b);

  // Keeps an interrupt from coming between reading the old vector and replacing it.
  const int were_enabled = interrupts_off(cpu);
  pc::FarPtr previous;
  get_vector(cpu, vector, previous);
  cpu.memory().write_far(block.plus(offsetof(IsrBlock, previous_vector)), previous);
  set_vector(cpu, vector, block);
  // A caller that had interrupts off gets them back off.
  if (were_enabled) interrupts_on(cpu);
  return 0;
}

}  // namespace isr
