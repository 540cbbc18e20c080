// SPDX-License-Identifier: MIT
#pragma once
// The processor's register file. No x86 instructions run on it except the
// handful the stub interpreter knows; native routines read and write it the
// way real code would.

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace pc {

enum Flag : uint16_t {
  FLAG_CARRY = 0x0001,
  FLAG_ZERO = 0x0040,
  FLAG_SIGN = 0x0080,
  FLAG_TRAP = 0x0100,
  FLAG_INTERRUPT = 0x0200,
  FLAG_DIRECTION = 0x0400,
};

// The bits an 8088 always reads back as set in FLAGS.
inline constexpr uint16_t FLAGS_RESERVED = 0xF002;

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0, sp = 0;
  uint16_t ds = 0, es = 0, ss = 0, cs = 0;
  uint16_t ip = 0;
  uint16_t flags = FLAGS_RESERVED;

  uint8_t al() const { return uint8_t(ax); }
  uint8_t ah() const { return uint8_t(ax >> 8); }
  uint8_t bl() const { return uint8_t(bx); }
  uint8_t bh() const { return uint8_t(bx >> 8); }
  uint8_t cl() const { return uint8_t(cx); }
  uint8_t ch() const { return uint8_t(cx >> 8); }
  uint8_t dl() const { return uint8_t(dx); }
  uint8_t dh() const { return uint8_t(dx >> 8); }
  void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
  void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
  void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
  void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
  void set_cl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
  void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
  void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
  void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }

  bool flag(Flag f) const { return (flags & f) != 0; }
  void set_flag(Flag f, bool on) {
    flags = uint16_t(on ? (flags | f) : (flags & ~f));
  }
  bool carry() const { return flag(FLAG_CARRY); }
  void set_carry(bool on) { set_flag(FLAG_CARRY, on); }
  bool interrupts_enabled() const { return flag(FLAG_INTERRUPT); }
};

// The whole register file kept as one block of bytes, for a routine that
// gives every register back as it found it: copied in and out as a block,
// where a Registers kept across calls is copied and put back field by field.
class SavedRegisters {
 public:
  explicit SavedRegisters(const Registers& r) { std::memcpy(bytes_, &r, sizeof bytes_); }
  void restore(Registers& r) const { std::memcpy(&r, bytes_, sizeof bytes_); }

 private:
  static_assert(std::is_trivially_copyable_v<Registers>);
  unsigned char bytes_[sizeof(Registers)];
};

}  // namespace pc
