// SPDX-License-Identifier: MIT
#pragma once
// The processor: the register file, the stack, native routines registered at
// far addresses and a stub interpreter for the few instructions that live in
// simulated memory (interrupt-routine blocks, chained vectors).
//
// Control transfers:
//   - int_call(n) pushes FLAGS, CS, IP (the host-return trap), clears IF and
//     TF and enters the vector's target; the nested run ends when control
//     comes back to the trap, by IRET or by a RETF that leaves the flags word
//     on the stack (the result says which).
//   - far_call(target) pushes CS:IP of the trap and enters the target.
//   - At an address the interpreter finds either a native marker (0Fh FFh,
//     with a routine registered at exactly that address) or one of
//     NOP 90h, CALL FAR 9Ah, JMP FAR EAh, IRET CFh, RETF CBh. Anything else
//     is a MachineFault with the address.

#include <array>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/memory.h"
#include "pc/registers.h"

namespace pc {

// How a native routine hands control back when its C++ body returns.
enum class NativeReturn {
  Iret,  // pop IP, CS, FLAGS: the routine was entered as an interrupt handler
  Retf,  // pop IP, CS: the routine was entered by a far call
  Jump,  // continue at CS:IP as the routine left them
};

class Cpu;
using NativeRoutine = std::function<NativeReturn(Cpu&)>;

// Whoever moves the world at safe points (the machine).
class SafePoints {
 public:
  virtual void at_safe_point() = 0;

 protected:
  ~SafePoints() = default;
};

// A transfer of control to something that is not code: loud and with the
// address, never silent corruption.
class MachineFault : public std::runtime_error {
 public:
  MachineFault(FarPtr at, const std::string& what);
  FarPtr address;
};

// Thrown at a safe point when the PC is switched off (window closed, script
// done); caught by whoever booted the PC.
class PowerOff : public std::exception {
 public:
  const char* what() const noexcept override { return "power off"; }
};

struct IntReturn {
  bool flags_left = false;  // the handler returned by RETF; FLAGS word popped
  uint16_t left_flags = 0;  // that word, when flags_left
};

inline constexpr FarPtr HOST_RETURN_TRAP{0xFFF0, ROM_SEGMENT};
inline constexpr uint8_t NATIVE_MARKER_0 = 0x0F;
inline constexpr uint8_t NATIVE_MARKER_1 = 0xFF;
inline constexpr uint32_t NATIVE_MARKER_SIZE = 2;
// The marker as a little-endian word.
inline constexpr uint16_t NATIVE_MARKER = uint16_t(NATIVE_MARKER_0 | (NATIVE_MARKER_1 << 8));
static_assert(offsetof(Registers, ip) == offsetof(Registers, cs) + 2);

class Cpu {
 public:
  explicit Cpu(Memory& memory);

  Registers regs;
  Memory& memory() { return memory_; }

  // Stack at SS:SP.
  void push16(uint16_t value) {
    regs.sp = uint16_t(regs.sp - 2);
    memory_.write16(stack_top(), value);
  }
  uint16_t pop16() {
    const uint16_t value = memory_.read16(stack_top());
    regs.sp = uint16_t(regs.sp + 2);
    return value;
  }
  // Pushes words[n - 1] first and words[0] last, so that words[0] lies at
  // the new SS:SP: the same bytes as one push16 each.
  void push_words(std::span<const uint16_t> words) {
    uint16_t sp = regs.sp;
    const uint16_t ss = regs.ss;
    for (size_t i = words.size(); i-- > 0;) {
      sp = uint16_t(sp - 2);
      memory_.write16(FarPtr{sp, ss}, words[i]);
    }
    regs.sp = sp;
  }
  FarPtr stack_top() const { return FarPtr{regs.sp, regs.ss}; }

  // Writes the native marker at `at` and binds `routine` to it. The routine
  // stays registered until unregister_range covers it.
  void register_native(FarPtr at, std::string name, NativeRoutine routine);
  // Forgets every routine registered in [linear, linear + size) and wipes
  // their markers, so stale vectors into freed memory fault.
  void unregister_range(uint32_t linear, uint32_t size);
  bool is_native(FarPtr at) const;

  // INT n from native code (a safe point first). Registers other than CS,
  // IP, SP and FLAGS are as the handler left them.
  IntReturn int_call(uint8_t n);
  // The same, without the safe point: used to deliver hardware interrupts.
  IntReturn int_call_raw(uint8_t n);
  // CALL FAR from native code; the callee returns by RETF.
  void far_call(FarPtr target);
  // JMP to `target` and run until control comes back to the host-return
  // trap. Nested runs end in the order they began (each one's callee returns
  // to the trap before its caller does), so the first arrival belongs to the
  // innermost run. Used by far_call and int_call; exposed for chaining.
  void run_until_trap(FarPtr target);

  // CLI and STI. STI is a safe point (pending interrupts may be delivered).
  void cli() { regs.set_flag(FLAG_INTERRUPT, false); }
  void sti();

  // Called at every safe point; the machine delivers interrupts from here.
  void set_safe_points(SafePoints* handler) { safe_points_ = handler; }
  void safe_point() {
    if (safe_points_) safe_points_->at_safe_point();
  }

  FarPtr vector(uint8_t n) const { return memory_.read_far(vector_address(n)); }
  void set_vector(uint8_t n, FarPtr target) { memory_.write_far(vector_address(n), target); }

  // Stub instructions interpreted before control returns to native code;
  // a runaway chain of jumps ends in a fault rather than a hang.
  static constexpr uint32_t STEP_LIMIT = 1'000'000;

 private:
  struct Native {
    std::string name;
    std::shared_ptr<const NativeRoutine> routine;
  };
  // Natives found lately, by address: the kernel's entry, DOS and the BIOS
  // services a program calls in turn each keep a slot, so a call skips the
  // map. Emptied whenever natives change.
  struct CachedNative {
    uint32_t at = NO_NATIVE;
    const NativeRoutine* routine = nullptr;
  };
  static constexpr uint32_t NO_NATIVE = 0xFFFFFFFF;
  static constexpr size_t NATIVE_CACHE_SIZE = 64;
  static size_t cache_slot(uint32_t at) { return (at ^ (at >> 6) ^ (at >> 12)) % NATIVE_CACHE_SIZE; }
  const NativeRoutine* find_native(uint32_t at);
  const NativeRoutine* find_native_slowly(uint32_t at);
  // The routine whose marker is at `at`, or null when the bytes there are
  // not a native marker of a registered routine.
  const NativeRoutine* native_at(uint32_t at);
  // Control is at `target` with the trap's address on the stack: a native
  // routine there runs straight away, anything else through the
  // interpreter; returns when control is back at the trap.
  void enter(FarPtr target);
  void run_from_here();
  void forget_cached_natives() { native_cache_.fill(CachedNative{}); }
  void run_native(const NativeRoutine& routine);
  [[gnu::noinline]] void release_retired();
  void step();
  void finish_native(NativeReturn how);

  // CS and IP lie side by side in the register file and are stored and
  // read together as one 32-bit word: a read of both just after they were
  // stored one by one would wait for the two stores to reach the cache.
  void set_code(FarPtr at) {
    const uint32_t both = uint32_t(at.segment) | (uint32_t(at.offset) << 16);
    std::memcpy(&regs.cs, &both, sizeof both);
  }
  FarPtr code() const {
    uint32_t both;
    std::memcpy(&both, &regs.cs, sizeof both);
    return FarPtr{uint16_t(both >> 16), uint16_t(both)};
  }

  Memory& memory_;
  std::map<uint32_t, Native> natives_;
  std::array<CachedNative, NATIVE_CACHE_SIZE> native_cache_{};
  // Native routines running now (nested calls count each), and the routines
  // unregistered meanwhile: a routine may unregister itself, so what it is
  // made of is kept until no native runs.
  int natives_running_ = 0;
  std::vector<std::shared_ptr<const NativeRoutine>> retired_;
  SafePoints* safe_points_ = nullptr;
};

// The path of a call or interrupt into a native routine, inline: most of
// what a call costs would otherwise be the calls of its own steps.

inline const NativeRoutine* Cpu::find_native(uint32_t at) {
  const CachedNative& cached = native_cache_[cache_slot(at)];
  return cached.at == at ? cached.routine : find_native_slowly(at);
}

inline const NativeRoutine* Cpu::native_at(uint32_t at) {
  return memory_.read16(at) == NATIVE_MARKER ? find_native(at) : nullptr;
}

// IRET pops IP, CS and FLAGS, RETF IP and CS.
inline void Cpu::finish_native(NativeReturn how) {
  if (how == NativeReturn::Jump) return;
  const uint16_t sp = regs.sp, ss = regs.ss;
  const auto stacked = [&](int i) { return memory_.read16(FarPtr{uint16_t(sp + 2 * i), ss}); };
  set_code(FarPtr{stacked(0), stacked(1)});
  if (how == NativeReturn::Iret) {
    regs.flags = uint16_t(stacked(2) | FLAGS_RESERVED);
    regs.sp = uint16_t(sp + 6);
  } else {
    regs.sp = uint16_t(sp + 4);
  }
}

// Runs a routine and returns from it. Routines unregistered while any
// native runs are released when the outermost one has returned.
inline void Cpu::run_native(const NativeRoutine& routine) {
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

inline IntReturn Cpu::int_call(uint8_t n) {
  safe_point();
  return int_call_raw(n);
}

inline IntReturn Cpu::int_call_raw(uint8_t n) {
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

inline void Cpu::far_call(FarPtr target) {
  static constexpr uint16_t RETURN_ADDRESS[] = {HOST_RETURN_TRAP.offset, HOST_RETURN_TRAP.segment};
  push_words(RETURN_ADDRESS);
  enter(target);
}

// Nearly every call and interrupt leads straight to a native routine that
// returns to the trap: that takes one step, without the interpreter's loop.
inline void Cpu::enter(FarPtr target) {
  set_code(target);
  if (const NativeRoutine* routine = native_at(target.linear())) {
    run_native(*routine);
    if (code().linear() == HOST_RETURN_TRAP.linear()) return;
  }
  run_from_here();
}

}  // namespace pc
