// SPDX-License-Identifier: MIT
#include "fuzz/kernel_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gk/call.h"
#include "gk/kernel.h"
#include "pc/bios/bios.h"

namespace gk::fuzz {

namespace {
constexpr uint8_t GUARD = 0xC3;
}

// The machine is built on the first call and shared by every later one, so memory and kernel
// settings carry over between inputs until reset() runs.
KernelHarness& KernelHarness::instance() {
  static KernelHarness harness;
  return harness;
}

KernelHarness::KernelHarness() {
  pc::install_bios(machine_);
  install_kernel(machine_, KERNEL_SEGMENT);
  const pc::FarPtr bounds = rect(0, 0, 0, 0);
  call(Op::OPEN_SCREEN, {bounds.offset, bounds.segment});
}

uint32_t KernelHarness::call(Op op, std::initializer_list<uint16_t> words) {
  return call_kernel(machine_.cpu(), op, words);
}

// Writes the four edges as consecutive 16-bit words, eight bytes a record; a negative edge is
// stored in two's complement, so -20 becomes 0xFFEC.
pc::FarPtr KernelHarness::rect(int l, int t, int r, int b) {
  const pc::FarPtr p{next_record_, RECORD_SEGMENT};
  next_record_ = uint16_t(next_record_ + 8);
  const int v[] = {l, t, r, b};
  for (int i = 0; i < 4; ++i) memory().write16(p.plus(2 * i), uint16_t(v[i]));
  return p;
}

pc::FarPtr KernelHarness::string(const char* s) {
  const pc::FarPtr p{next_record_, RECORD_SEGMENT};
  memory().write_string(p.linear(), s);
  next_record_ = uint16_t(next_record_ + std::strlen(s) + 1);
  return p;
}

pc::FarPtr KernelHarness::load_buffer(const uint8_t* data, size_t size, uint32_t at, bool guarded) {
  // The previous buffer must go first: if the two overlap, its bytes would otherwise be saved as
  // the original contents.
  put_back();
  const uint32_t n = uint32_t(std::min<size_t>(size, BUFFER_LIMIT));
  const uint32_t spread = n + (guarded ? GUARD_BYTES : 0);
  pc::Memory& m = memory();
  covered_at_ = at;
  covered_.resize(spread);
  for (uint32_t i = 0; i < spread; ++i) covered_[i] = m.read8((at + i) & pc::ADDRESS_MASK);
  // With size 0 the data pointer is never read, so it may be null, and the guard starts at the
  // buffer's first byte.
  for (uint32_t i = 0; i < spread; ++i)
    m.write8((at + i) & pc::ADDRESS_MASK, i < n ? data[i] : GUARD);
  guard_at_.reset();
  if (guarded) guard_at_ = at + n;
  // The offset stays below 16, so buffer and guard fit in one segment: 0xB8000 becomes B800:0000.
  return pc::FarPtr{uint16_t(at & 0xF), uint16_t(at >> 4)};
}

void KernelHarness::put_back() {
  for (uint32_t i = 0; i < covered_.size(); ++i) memory().write8((covered_at_ + i) & pc::ADDRESS_MASK, covered_[i]);
  covered_.clear();
}

void KernelHarness::check_guard() const {
  if (!guard_at_) return;
  for (uint32_t i = 0; i < GUARD_BYTES; ++i)
    if (machine_.memory().read8((*guard_at_ + i) & pc::ADDRESS_MASK) != GUARD) {
      std::fprintf(stderr, "the kernel wrote behind the buffer\n");
      std::abort();
    }
}

void KernelHarness::reset() {
  // Restoring comes before the erase, since a buffer laid over the screen would otherwise bring
  // old pixels back.
  put_back();
  guard_at_.reset();
  // Records are handed out from offset 0 again, so pointers from before the reset get overwritten.
  next_record_ = 0;
  const pc::FarPtr all = rect(0, 0, 639, 199);
  call(Op::CLIP_RECT, {all.offset, all.segment});
  call(Op::PEN_NORMAL);
  call(Op::SET_FILL_MODE, {0});
  call(Op::ERASE_RECT, {all.offset, all.segment});
}

}  // namespace gk::fuzz
