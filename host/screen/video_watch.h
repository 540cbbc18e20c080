// SPDX-License-Identifier: MIT
#pragma once
// Tells whether the picture on the CGA may have changed since the last look:
// video memory, the mode and colour registers and the CRT controller's
// registers (start address, cursor) are compared with a copy.

#include <array>
#include <cstdint>

#include "pc/memory.h"

namespace pc {
class Machine;
}

namespace host {

class VideoWatch {
 public:
  // True when anything differs from the previous call (and on the first).
  bool changed(pc::Machine& machine);

 private:
  static constexpr int CRTC_REGISTERS = 18;
  std::array<uint8_t, pc::CGA_SIZE + CRTC_REGISTERS + 2> seen_{};
  bool first_ = true;
};

}  // namespace host
