// SPDX-License-Identifier: MIT
#include "pc/cpu.h"

#include <cstdio>

namespace pc {

namespace {
std::string fault_text(FarPtr at, const std::string& what) {
  return "machine fault at " + to_string(at) + ": " + what;
}

constexpr uint8_t OP_NOP = 0x90;
constexpr uint8_t OP_CALL_FAR = 0x9A;
constexpr uint8_t OP_JMP_FAR = 0xEA;
constexpr uint8_t OP_IRET = 0xCF;
constexpr uint8_t OP_RETF = 0xCB;
constexpr uint8_t OP_HLT = 0xF4;
}  // namespace

MachineFault::MachineFault(FarPtr at, const std::string& what)
    : std::runtime_error(fault_text(at, what)), address(at) {}

Cpu::Cpu(Memory& memory) : memory_(memory) {
  // The trap holds HLT so that nothing mistakes it for code.
  memory_.write8(HOST_RETURN_TRAP.linear(), OP_HLT);
}

void Cpu::push16(uint16_t value) {
  regs.sp = uint16_t(regs.sp - 2);
  memory_.write16(stack_top(), value);
}

uint16_t Cpu::pop16() {
  const uint16_t value = memory_.read16(stack_top());
  regs.sp = uint16_t(regs.sp + 2);
  return value;
}

void Cpu::register_native(FarPtr at, std::string name, NativeRoutine routine) {
  const uint32_t linear = at.linear();
  memory_.write8(linear, NATIVE_MARKER_0);
  memory_.write8(linear + 1, NATIVE_MARKER_1);
  natives_[linear] = Native{std::move(name), std::make_shared<const NativeRoutine>(std::move(routine))};
  last_native_ = nullptr;
}

void Cpu::unregister_range(uint32_t linear, uint32_t size) {
  last_native_ = nullptr;
  auto it = natives_.lower_bound(linear);
  while (it != natives_.end() && it->first < linear + size) {
    memory_.write8(it->first, 0);
    memory_.write8(it->first + 1, 0);
    it = natives_.erase(it);
  }
}

bool Cpu::is_native(FarPtr at) const { return natives_.count(at.linear()) != 0; }

void Cpu::sti() {
  regs.set_flag(FLAG_INTERRUPT, true);
  safe_point();
}

IntReturn Cpu::int_call(uint8_t n) {
  safe_point();
  return int_call_raw(n);
}

IntReturn Cpu::int_call_raw(uint8_t n) {
  const uint16_t sp_before = regs.sp;
  push16(regs.flags);
  push16(HOST_RETURN_TRAP.segment);
  push16(HOST_RETURN_TRAP.offset);
  regs.set_flag(FLAG_INTERRUPT, false);
  regs.set_flag(FLAG_TRAP, false);
  const FarPtr target = vector(n);
  run_until_trap(target);
  IntReturn out;
  if (regs.sp == uint16_t(sp_before - 2)) {
    out.flags_left = true;
    out.left_flags = pop16();
  }
  return out;
}

void Cpu::far_call(FarPtr target) {
  push16(HOST_RETURN_TRAP.segment);
  push16(HOST_RETURN_TRAP.offset);
  run_until_trap(target);
}

void Cpu::run_until_trap(FarPtr target) {
  regs.cs = target.segment;
  regs.ip = target.offset;
  for (uint32_t steps = 0;; ++steps) {
    const FarPtr here{regs.ip, regs.cs};
    if (here.linear() == HOST_RETURN_TRAP.linear()) return;
    if (steps >= STEP_LIMIT) throw MachineFault(here, "runaway chain of jumps");
    step();
  }
}

void Cpu::step() {
  const FarPtr here{regs.ip, regs.cs};
  const uint32_t at = here.linear();
  switch (memory_.read8(at)) {
    case OP_NOP:
      regs.ip = uint16_t(regs.ip + 1);
      return;
    case OP_CALL_FAR: {
      const FarPtr target = memory_.read_far(at + 1);
      push16(regs.cs);
      push16(uint16_t(regs.ip + 5));
      regs.cs = target.segment;
      regs.ip = target.offset;
      return;
    }
    case OP_JMP_FAR: {
      const FarPtr target = memory_.read_far(at + 1);
      regs.cs = target.segment;
      regs.ip = target.offset;
      return;
    }
    case OP_IRET:
      finish_native(NativeReturn::Iret);
      return;
    case OP_RETF:
      finish_native(NativeReturn::Retf);
      return;
    case NATIVE_MARKER_0: {
      if (memory_.read8(at + 1) != NATIVE_MARKER_1) break;
      if (!last_native_ || last_native_at_ != at) {
        const auto it = natives_.find(at);
        if (it == natives_.end()) break;
        last_native_ = &it->second;
        last_native_at_ = at;
      }
      // Hold the routine: it may unregister itself while it runs. Sharing
      // it costs no allocation, as copying the function object would.
      const std::shared_ptr<const NativeRoutine> routine = last_native_->routine;
      finish_native((*routine)(*this));
      return;
    }
    default:
      break;
  }
  char what[48];
  std::snprintf(what, sizeof what, "no code here (byte %02Xh)", memory_.read8(at));
  throw MachineFault(here, what);
}

void Cpu::finish_native(NativeReturn how) {
  switch (how) {
    case NativeReturn::Iret:
      regs.ip = pop16();
      regs.cs = pop16();
      regs.flags = uint16_t(pop16() | FLAGS_RESERVED);
      break;
    case NativeReturn::Retf:
      regs.ip = pop16();
      regs.cs = pop16();
      break;
    case NativeReturn::Jump:
      break;
  }
}

}  // namespace pc
