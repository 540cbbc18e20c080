// SPDX-License-Identifier: MIT
#pragma once
// The argument words of one kernel call, read from the caller's stack, and
// the records that arguments point at.

#include <cstdint>

#include "gk/raster/lines.h"
#include "gk/raster/shapes.h"
#include "pc/memory.h"

namespace gk {

class Args {
 public:
  // `stack` is SS:SP at the entry: the return address, then the arguments.
  Args(pc::Memory& memory, pc::FarPtr stack) : memory_(memory), stack_(stack) {}

  uint16_t word(int i) const { return memory_.read16(stack_.plus(4 + 2 * i)); }
  int value(int i) const { return int16_t(word(i)); }
  // A far pointer whose offset is word i and segment word i + 1.
  pc::FarPtr pointer(int i) const { return pc::FarPtr{word(i), word(i + 1)}; }

 private:
  pc::Memory& memory_;
  pc::FarPtr stack_;
};

// KernelRect: four signed words left, top, right, bottom.
struct KernelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  Box box() const { return sorted_box(left, top, right, bottom); }
};

inline KernelRect read_rect(const pc::Memory& m, pc::FarPtr p) {
  return KernelRect{int16_t(m.read16(p)), int16_t(m.read16(p.plus(2))),
                    int16_t(m.read16(p.plus(4))), int16_t(m.read16(p.plus(6)))};
}

inline void write_rect(pc::Memory& m, pc::FarPtr p, const KernelRect& r) {
  m.write16(p, uint16_t(r.left));
  m.write16(p.plus(2), uint16_t(r.top));
  m.write16(p.plus(4), uint16_t(r.right));
  m.write16(p.plus(6), uint16_t(r.bottom));
}

// KernelPoint: two signed words x, y.
inline Point read_point(const pc::Memory& m, pc::FarPtr p) {
  return Point{int16_t(m.read16(p)), int16_t(m.read16(p.plus(2)))};
}

}  // namespace gk
