// SPDX-License-Identifier: MIT
#pragma once
// The PC's one megabyte of memory, addressed through segment:offset far
// pointers whose linear address wraps at 20 bits, as on an 8088.
//
// Memory map (segment:offset):
//   0000:0000  interrupt vector table, 256 far pointers
//   0040:0000  BIOS data area (see bios_data.h)
//   0050:0000  DOS data (InDOS flag, DTA, file tables), see dos/
//   0060:0000  the DOS memory arena (memory control blocks) up to A000:0000
//   B800:0000  CGA video memory, 16 KiB
//   F000:0000  BIOS ROM: native entry points, host-return trap
//   F000:FFFE  the model byte, FEh (a PC/XT)

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <bit>

namespace pc {

static_assert(std::endian::native == std::endian::little,
              "packed records are viewed in host byte order");

inline constexpr uint32_t MEMORY_SIZE = 1u << 20;
inline constexpr uint32_t ADDRESS_MASK = MEMORY_SIZE - 1;

struct FarPtr {
  uint16_t offset = 0;
  uint16_t segment = 0;

  constexpr uint32_t linear() const {
    return ((uint32_t(segment) << 4) + offset) & ADDRESS_MASK;
  }
  constexpr bool is_null() const { return offset == 0 && segment == 0; }
  constexpr FarPtr plus(int32_t delta) const {
    return FarPtr{uint16_t(offset + delta), segment};
  }
  friend constexpr bool operator==(FarPtr, FarPtr) = default;
};
static_assert(sizeof(FarPtr) == 4);

std::string to_string(FarPtr p);

// Thrown when a span or record would run past the end of memory.
class MemoryError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class Memory {
 public:
  Memory() { bytes_.fill(0); }
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  uint8_t read8(uint32_t linear) const { return bytes_[linear & ADDRESS_MASK]; }
  void write8(uint32_t linear, uint8_t v) { bytes_[linear & ADDRESS_MASK] = v; }
  // A word is two bytes in host order (little-endian, as asserted above);
  // only the word at the very top of memory wraps to address 0.
  uint16_t read16(uint32_t linear) const {
    linear &= ADDRESS_MASK;
    if (linear == ADDRESS_MASK) return uint16_t(bytes_[linear] | (bytes_[0] << 8));
    uint16_t v;
    std::memcpy(&v, bytes_.data() + linear, sizeof v);
    return v;
  }
  void write16(uint32_t linear, uint16_t v) {
    linear &= ADDRESS_MASK;
    if (linear == ADDRESS_MASK) {
      bytes_[linear] = uint8_t(v);
      bytes_[0] = uint8_t(v >> 8);
      return;
    }
    std::memcpy(bytes_.data() + linear, &v, sizeof v);
  }
  uint32_t read32(uint32_t linear) const {
    return read16(linear) | (uint32_t(read16(linear + 2)) << 16);
  }
  FarPtr read_far(uint32_t linear) const {
    return FarPtr{read16(linear), read16(linear + 2)};
  }
  void write_far(uint32_t linear, FarPtr p) {
    write16(linear, p.offset);
    write16(linear + 2, p.segment);
  }

  uint8_t read8(FarPtr p) const { return read8(p.linear()); }
  void write8(FarPtr p, uint8_t v) { write8(p.linear(), v); }
  uint16_t read16(FarPtr p) const { return read16(p.linear()); }
  void write16(FarPtr p, uint16_t v) { write16(p.linear(), v); }
  FarPtr read_far(FarPtr p) const { return read_far(p.linear()); }
  void write_far(FarPtr p, FarPtr v) { write_far(p.linear(), v); }

  // A contiguous view of `size` bytes; never wraps and never runs past 1 MiB.
  std::span<uint8_t> span(uint32_t linear, uint32_t size) {
    check(linear, size);
    return {bytes_.data() + linear, size};
  }
  std::span<const uint8_t> span(uint32_t linear, uint32_t size) const {
    check(linear, size);
    return {bytes_.data() + linear, size};
  }
  std::span<uint8_t> span(FarPtr p, uint32_t size) { return span(p.linear(), size); }
  std::span<const uint8_t> span(FarPtr p, uint32_t size) const {
    return span(p.linear(), size);
  }

  // Typed views of packed little-endian records; copies, so alignment and
  // aliasing are never an issue.
  template <class T>
  T read_record(uint32_t linear) const {
    static_assert(std::is_trivially_copyable_v<T>);
    T out;
    std::memcpy(&out, span(linear, sizeof(T)).data(), sizeof(T));
    return out;
  }
  template <class T>
  void write_record(uint32_t linear, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(span(linear, sizeof(T)).data(), &value, sizeof(T));
  }

  // A NUL-terminated string of at most `limit` bytes (without the NUL).
  std::string read_string(uint32_t linear, uint32_t limit) const;
  void write_string(uint32_t linear, const std::string& s);  // adds the NUL

  void fill(uint32_t linear, uint32_t size, uint8_t value) {
    auto s = span(linear, size);
    std::memset(s.data(), value, s.size());
  }

 private:
  static void check(uint32_t linear, uint32_t size) {
    if (linear > MEMORY_SIZE || size > MEMORY_SIZE - linear)
      throw MemoryError("memory span past 1 MiB at " + std::to_string(linear));
  }
  std::array<uint8_t, MEMORY_SIZE> bytes_;
};

// Segments of the memory map.
inline constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
inline constexpr uint16_t DOS_DATA_SEGMENT = 0x0050;
inline constexpr uint16_t ARENA_FIRST_SEGMENT = 0x0200;
inline constexpr uint16_t ARENA_END_SEGMENT = 0xA000;
inline constexpr uint16_t CGA_SEGMENT = 0xB800;
inline constexpr uint32_t CGA_SIZE = 0x4000;
inline constexpr uint16_t ROM_SEGMENT = 0xF000;
inline constexpr uint32_t MODEL_BYTE_ADDRESS = 0xFFFFE;
inline constexpr uint8_t MODEL_PC_XT = 0xFE;

inline constexpr uint32_t vector_address(uint8_t n) { return uint32_t(n) * 4; }

}  // namespace pc
