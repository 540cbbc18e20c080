// SPDX-License-Identifier: MIT
#include "pc/cpu.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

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

// CS and IP lie side by side in the register file and are stored and read
// together as one 32-bit word: a read of both just after they were stored
// one by one would wait for the two stores to reach the cache.
static_assert(offsetof(Registers, ip) == offsetof(Registers, cs) + 2);

void set_code(Registers& r, FarPtr at) {
  const uint32_t both = uint32_t(at.segment) | (uint32_t(at.offset) << 16);
  std::memcpy(&r.cs, &both, sizeof both);
}

FarPtr code_of(const Registers& r) {
  uint32_t both;
  std::memcpy(&both, &r.cs, sizeof both);
  return FarPtr{uint16_t(both >> 16), uint16_t(both)};
}
}  // namespace

MachineFault::MachineFault(FarPtr at, const std::string& what)
    : std::runtime_error(fault_text(at, what)), address(at) {}

Cpu::Cpu(Memory& memory) : memory_(memory) {
  // The trap holds HLT so that nothing mistakes it for code.
  memory_.write8(HOST_RETURN_TRAP.linear(), OP_HLT);
}

void Cpu::register_native(FarPtr at, std::string name, NativeRoutine routine) {
  const uint32_t linear = at.linear();
  memory_.write8(linear, NATIVE_MARKER_0);
  memory_.write8(linear + 1, NATIVE_MARKER_1);
  Native& slot = natives_[linear];
  if (natives_running_ > 0 && slot.routine) retired_.push_back(std::move(slot.routine));
  slot = Native{std::move(name), std::make_shared<const NativeRoutine>(std::move(routine))};
  forget_cached_natives();
}

void Cpu::unregister_range(uint32_t linear, uint32_t size) {
  forget_cached_natives();
  auto it = natives_.lower_bound(linear);
  while (it != natives_.end() && it->first < linear + size) {
    memory_.write8(it->first, 0);
    memory_.write8(it->first + 1, 0);
    if (natives_running_ > 0) retired_.push_back(std::move(it->second.routine));
    it = natives_.erase(it);
  }
}

[[gnu::always_inline]] inline const NativeRoutine* Cpu::find_native(uint32_t at) {
  const CachedNative& cached = native_cache_[cache_slot(at)];
  return cached.at == at ? cached.routine : find_native_slowly(at);
}

[[gnu::always_inline]] inline const NativeRoutine* Cpu::native_at(uint32_t at) {
  return memory_.read16(at) == NATIVE_MARKER ? find_native(at) : nullptr;
}

const NativeRoutine* Cpu::find_native_slowly(uint32_t at) {
  CachedNative& cached = native_cache_[cache_slot(at)];
  const auto it = natives_.find(at);
  if (it == natives_.end()) return nullptr;
  cached = CachedNative{at, it->second.routine.get()};
  return cached.routine;
}

// IRET pops IP, CS and FLAGS, RETF IP and CS.
[[gnu::always_inline]] inline void Cpu::finish_native(NativeReturn how) {
  if (how == NativeReturn::Jump) return;
  const uint16_t sp = regs.sp, ss = regs.ss;
  const auto stacked = [&](int i) { return memory_.read16(FarPtr{uint16_t(sp + 2 * i), ss}); };
  set_code(regs, FarPtr{stacked(0), stacked(1)});
  if (how == NativeReturn::Iret) {
    regs.flags = uint16_t(stacked(2) | FLAGS_RESERVED);
    regs.sp = uint16_t(sp + 6);
  } else {
    regs.sp = uint16_t(sp + 4);
  }
}

// Runs a routine and returns from it. Routines unregistered while any
// native runs are released when the outermost one has returned.
[[gnu::always_inline]] inline void Cpu::run_native(const NativeRoutine& routine) {
  struct Running {
    Cpu& cpu;
    explicit Running(Cpu& c) : cpu(c) { ++cpu.natives_running_; }
    ~Running() {
      if (--cpu.natives_running_ == 0 && !cpu.retired_.empty()) cpu.release_retired();
    }
  };
  const Running running(*this);
  finish_native(routine(*this));
}

void Cpu::release_retired() { retired_.clear(); }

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
  const uint16_t frame[] = {HOST_RETURN_TRAP.offset, HOST_RETURN_TRAP.segment, regs.flags};
  push_words(frame);
  regs.set_flag(FLAG_INTERRUPT, false);
  regs.set_flag(FLAG_TRAP, false);
  enter(vector(n));
  IntReturn out;
  if (regs.sp == uint16_t(sp_before - 2)) {
    out.flags_left = true;
    out.left_flags = pop16();
  }
  return out;
}

void Cpu::far_call(FarPtr target) {
  static constexpr uint16_t RETURN_ADDRESS[] = {HOST_RETURN_TRAP.offset, HOST_RETURN_TRAP.segment};
  push_words(RETURN_ADDRESS);
  enter(target);
}

// Nearly every call and interrupt leads straight to a native routine that
// returns to the trap: that takes one step, without the interpreter's loop.
void Cpu::enter(FarPtr target) {
  set_code(regs, target);
  if (const NativeRoutine* routine = native_at(target.linear())) {
    run_native(*routine);
    if (code_of(regs).linear() == HOST_RETURN_TRAP.linear()) return;
  }
  run_from_here();
}

void Cpu::run_until_trap(FarPtr target) {
  set_code(regs, target);
  run_from_here();
}

void Cpu::run_from_here() {
  for (uint32_t steps = 0;; ++steps) {
    const FarPtr here = code_of(regs);
    if (here.linear() == HOST_RETURN_TRAP.linear()) return;
    if (steps >= STEP_LIMIT) throw MachineFault(here, "runaway chain of jumps");
    step();
  }
}

void Cpu::step() {
  const FarPtr here = code_of(regs);
  const uint32_t at = here.linear();
  switch (memory_.read8(at)) {
    case OP_NOP:
      set_code(regs, here.plus(1));
      return;
    case OP_CALL_FAR: {
      const FarPtr target = memory_.read_far(at + 1);
      push16(regs.cs);
      push16(uint16_t(regs.ip + 5));
      set_code(regs, target);
      return;
    }
    case OP_JMP_FAR: {
      set_code(regs, memory_.read_far(at + 1));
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
      const NativeRoutine* routine = find_native(at);
      if (!routine) break;
      run_native(*routine);
      return;
    }
    default:
      break;
  }
  char what[48];
  std::snprintf(what, sizeof what, "no code here (byte %02Xh)", memory_.read8(at));
  throw MachineFault(here, what);
}

}  // namespace pc
