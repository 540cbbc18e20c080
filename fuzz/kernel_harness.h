// SPDX-License-Identifier: MIT
#pragma once
// A PC with the BIOS and the graphics kernel for the fuzz targets, booted
// once and reused: each input gets a clear screen, fresh kernel settings
// and its bytes in a buffer followed by a guard that the kernel must not
// touch.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "gk/ops.h"
#include "pc/machine.h"

namespace gk::fuzz {

class KernelHarness {
 public:
  static constexpr uint16_t KERNEL_SEGMENT = 0x3000;
  static constexpr uint16_t RECORD_SEGMENT = 0x4000;
  static constexpr uint16_t BUFFER_SEGMENT = 0x5000;
  static constexpr uint32_t BUFFER_LIMIT = 0x8000;  // as large as the work buffer
  static constexpr uint32_t GUARD_BYTES = 256;
  static constexpr uint32_t BUFFER_LINEAR = uint32_t(BUFFER_SEGMENT) << 4;

  static KernelHarness& instance();

  pc::Memory& memory() { return machine_.memory(); }
  uint32_t call(Op op, std::initializer_list<uint16_t> words = {});
  pc::FarPtr rect(int l, int t, int r, int b);
  pc::FarPtr string(const char* s);
  // Copies at most BUFFER_LIMIT bytes of the input into the buffer and
  // writes the guard behind them; returns the buffer's address. A buffer
  // elsewhere than BUFFER_LINEAR (over the screen, or running past the top
  // of memory, whose addresses wrap to 0) may have no guard; what it covers
  // is put back by the next reset. One that wraps must leave the vectors
  // of the interrupts that may come during a call (the timer's, the
  // BIOS's) as they are.
  pc::FarPtr load_buffer(const uint8_t* data, size_t size, uint32_t at = BUFFER_LINEAR,
                         bool guarded = true);
  // Aborts when anything wrote into the guard.
  void check_guard() const;
  void reset();

 private:
  KernelHarness();
  void put_back();

  pc::Machine machine_;
  std::optional<uint32_t> guard_at_;
  uint32_t covered_at_ = 0;
  std::vector<uint8_t> covered_;  // what the last buffer and its guard lay over
  uint16_t next_record_ = 0;
};

}  // namespace gk::fuzz
