// SPDX-License-Identifier: MIT
#include "programs/isr/dispatch_isr.h"

#include "programs/isr/isr_block.h"

namespace isr {

namespace {

// The stack-limit word measures the private stack from this far above the
// bottom of the level's slice.
constexpr uint16_t STACK_LIMIT_MARGIN = 6;

constexpr uint16_t HANDLER_ARGUMENT_BYTES = 12;  // three far pointers

template <class T>
pc::FarPtr push_record(pc::Cpu& cpu, const T& record) {
  cpu.regs.sp = uint16_t(cpu.regs.sp - sizeof(T));
  cpu.memory().write_record(cpu.stack_top().linear(), record);
  return cpu.stack_top();
}

void push_far(pc::Cpu& cpu, pc::FarPtr p) {
  cpu.push16(p.segment);
  cpu.push16(p.offset);
}

// The interrupted state: the registers as the interrupt left them and the
// frame (IP, CS, FLAGS) it pushed, just above the block's call.
IsrRegisters interrupted_state(pc::Cpu& cpu, const pc::Registers& entry) {
  const pc::Memory& m = cpu.memory();
  const pc::FarPtr frame{uint16_t(entry.sp + 4), entry.ss};
  return IsrRegisters{entry.ax,
                      entry.bx,
                      entry.cx,
                      entry.dx,
                      entry.si,
                      entry.di,
                      entry.ds,
                      entry.es,
                      entry.ss,
                      m.read16(frame.plus(2)),
                      m.read16(frame.plus(4)),
                      entry.bp,
                      frame.offset,
                      m.read16(frame)};
}

// Leaves through the block's IRET (mode 0) or RETF (mode 1) with the
// registers of the record, on the interrupted stack at the record's SP.
pc::NativeReturn return_through_block(pc::Cpu& cpu, pc::FarPtr block_at,
                                      const IsrRegisters& rec, const IsrExit& exit) {
  pc::Registers& r = cpu.regs;
  pc::Memory& m = cpu.memory();
  r.ax = rec.ax;
  r.bx = rec.bx;
  r.cx = rec.cx;
  r.dx = rec.dx;
  r.si = rec.si;
  r.di = rec.di;
  r.ds = rec.ds;
  r.es = rec.es;
  r.bp = rec.bp;
  r.sp = rec.sp;
  const pc::FarPtr frame = cpu.stack_top();
  m.write16(frame, rec.ip);
  m.write16(frame.plus(2), rec.cs);
  r.cs = block_at.segment;
  if (exit.mode == ISR_RETURN_RETF) {
    r.flags = uint16_t(exit.flags | pc::FLAGS_RESERVED);
    r.ip = uint16_t(block_at.offset + ISR_RETF_OFFSET);
  } else {
    m.write16(frame.plus(4), rec.flags);
    r.ip = uint16_t(block_at.offset + ISR_IRET_OFFSET);
  }
  return pc::NativeReturn::Jump;
}

}  // namespace

pc::NativeReturn dispatch_isr(pc::Cpu& cpu, pc::FarPtr stack_limit) {
  pc::Memory& m = cpu.memory();
  pc::Registers& r = cpu.regs;
  const pc::Registers entry = r;
  const pc::FarPtr call_return = m.read_far(cpu.stack_top());
  const pc::FarPtr block_at{uint16_t(call_return.offset - ISR_IRET_OFFSET), call_return.segment};
  const auto block = m.read_record<IsrBlock>(block_at.linear());
  const pc::FarPtr level_at = block_at.plus(ISR_LEVEL_FIELD);
  const pc::FarPtr offset_at = block_at.plus(ISR_STACK_OFFSET_FIELD);
  IsrRegisters rec = interrupted_state(cpu, entry);

  // At the maximum level the interrupt is neither handled nor passed on.
  if (block.level >= block.max_level)
    return return_through_block(cpu, block_at, rec, IsrExit{ISR_RETURN_IRET, entry.flags});

  // One level up, on the top of that level's slice of the private stack.
  cpu.cli();
  const uint16_t kept_level = uint16_t(block.level + 1);
  const uint16_t private_sp = uint16_t(block.stack_offset + block.bytes_per_level);
  m.write16(level_at, kept_level);
  m.write16(offset_at, private_sp);
  r.ss = block.stack_area.segment;
  r.sp = private_sp;
  r.flags = entry.flags;
  const pc::FarPtr regs_at = push_record(cpu, rec);
  const pc::FarPtr exit_at = push_record(cpu, IsrExit{ISR_RETURN_IRET, entry.flags});

  r.ds = block.data_segment;
  r.es = block.extra_segment;
  const uint16_t saved_limit = m.read16(stack_limit);
  const uint16_t slice_bottom =
      uint16_t(block.stack_area.offset + (kept_level - 1) * block.bytes_per_level);
  m.write16(stack_limit, uint16_t(slice_bottom + STACK_LIMIT_MARGIN));
  r.set_flag(pc::FLAG_DIRECTION, false);
  push_far(cpu, exit_at);
  push_far(cpu, block_at);
  push_far(cpu, regs_at);
  cpu.far_call(block.handler);
  r.sp = uint16_t(r.sp + HANDLER_ARGUMENT_BYTES);
  m.write16(stack_limit, saved_limit);
  rec = m.read_record<IsrRegisters>(regs_at.linear());
  const auto exit = m.read_record<IsrExit>(exit_at.linear());

  // Back down: as many levels as were left raised (one, unless a nested
  // entry never came back).
  cpu.cli();
  const int falls = int(m.read16(level_at)) - (kept_level - 1);
  m.write16(level_at, uint16_t(kept_level - 1));
  m.write16(offset_at, uint16_t(m.read16(offset_at) - falls * block.bytes_per_level));
  r.ss = entry.ss;
  return return_through_block(cpu, block_at, rec, exit);
}

}  // namespace isr
