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

void Cpu::register_native(FarPtr at, std::string name, NativeRoutine routine) {
  const uint32_t linear = at.linear();
  memory_.write8(linear, NATIVE_MARKER_0);
  memory_.write8(linear + 1, NATIVE_MARKER_1);
  Native& slot = natives_[linear];
  // The routine being replaced may be the one running, so while natives run it is kept in retired_
  // until the outermost has returned.
  if (natives_running_ > 0 && slot.routine) retired_.push_back(std::move(slot.routine));
  slot = Native{std::move(name), std::make_shared<const NativeRoutine>(std::move(routine))};
  // The cache holds bare pointers to routines, which could dangle after a change to natives_.
  forget_cached_natives();
}

void Cpu::unregister_range(uint32_t linear, uint32_t size) {
  forget_cached_natives();
  auto it = natives_.lower_bound(linear);
  // A routine counts as inside the range by the first byte of its marker; the end of the range is
  // excluded.
  while (it != natives_.end() && it->first < linear + size) {
    memory_.write8(it->first, 0);
    memory_.write8(it->first + 1, 0);
    if (natives_running_ > 0) retired_.push_back(std::move(it->second.routine));
    it = natives_.erase(it);
  }
}

const NativeRoutine* Cpu::find_native_slowly(uint32_t at) {
  CachedNative& cached = native_cache_[cache_slot(at)];
  const auto it = natives_.find(at);
  if (it == natives_.end()) return nullptr;
  // A routine that is found is cached, a miss is not. The bare pointer stays good because the map
  // owns the routine, and register_native and unregister_range empty the cache.
  cached = CachedNative{at, it->second.routine.get()};
  return cached.routine;
}

void Cpu::release_retired() { retired_.clear(); }

bool Cpu::is_native(FarPtr at) const { return natives_.count(at.linear()) != 0; }

void Cpu::sti() {
  regs.set_flag(FLAG_INTERRUPT, true);
  // The flag is set first, so that an interrupt pending at this safe point finds interrupts
  // enabled.
  safe_point();
}

void Cpu::run_until_trap(FarPtr target) {
  set_code(target);
  run_from_here();
}

void Cpu::run_from_here() {
  for (uint32_t steps = 0;; ++steps) {
    const FarPtr here = code();
    // Compared as linear addresses, since different segment and offset pairs can name the same
    // byte. Tested before the limit, so a run that reaches the trap on its last permitted step
    // returns normally.
    if (here.linear() == HOST_RETURN_TRAP.linear()) return;
    if (steps >= STEP_LIMIT) throw MachineFault(here, "runaway chain of jumps");
    step();
  }
}

void Cpu::step() {
  const FarPtr here = code();
  const uint32_t at = here.linear();
  switch (memory_.read8(at)) {
    case OP_NOP:
      set_code(here.plus(1));
      return;
    case OP_CALL_FAR: {
      const FarPtr target = memory_.read_far(at + 1);
      push16(regs.cs);
      // CALL FAR is five bytes long, so a call at offset 0100h returns to 0105h. CS is pushed
      // first, leaving IP on top, where RETF pops it.
      push16(uint16_t(regs.ip + 5));
      set_code(target);
      return;
    }
    case OP_JMP_FAR: {
      set_code(memory_.read_far(at + 1));
      return;
    }
    case OP_IRET:
      finish_native(NativeReturn::Iret);
      return;
    case OP_RETF:
      finish_native(NativeReturn::Retf);
      return;
    case NATIVE_MARKER_0: {
      // Either break leads to the fault below: marker bytes without a routine registered at
      // exactly this address are not code.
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
