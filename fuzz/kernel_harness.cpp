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

pc::FarPtr KernelHarness::load_buffer(const uint8_t* data, size_t size) {
  const uint32_t n = uint32_t(std::min<size_t>(size, BUFFER_LIMIT));
  const pc::FarPtr buffer{0, BUFFER_SEGMENT};
  memory().fill(buffer.linear(), BUFFER_LIMIT + GUARD_BYTES, 0);
  if (n) std::memcpy(memory().span(buffer.linear(), n).data(), data, n);
  guard_at_ = buffer.linear() + n;
  memory().fill(guard_at_, GUARD_BYTES, GUARD);
  return buffer;
}

void KernelHarness::check_guard() const {
  for (uint32_t i = 0; i < GUARD_BYTES; ++i)
    if (machine_.memory().read8(guard_at_ + i) != GUARD) {
      std::fprintf(stderr, "the kernel wrote behind the buffer\n");
      std::abort();
    }
}

void KernelHarness::reset() {
  next_record_ = 0;
  const pc::FarPtr all = rect(0, 0, 639, 199);
  call(Op::CLIP_RECT, {all.offset, all.segment});
  call(Op::PEN_NORMAL);
  call(Op::SET_FILL_MODE, {0});
  call(Op::ERASE_RECT, {all.offset, all.segment});
}

}  // namespace gk::fuzz
