// SPDX-License-Identifier: MIT
#include "pc/memory.h"

#include <cstdio>

namespace pc {

// Formats far pointers and copies NUL-terminated strings between PC memory and the host.
std::string to_string(FarPtr p) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", p.segment, p.offset);
  return text;
}

std::string Memory::read_string(uint32_t linear, uint32_t limit) const {
  std::string out;
  for (uint32_t i = 0; i < limit; ++i) {
    const uint8_t c = read8(linear + i);
    if (c == 0) break;
    out.push_back(char(c));
  }
  return out;
}

void Memory::write_string(uint32_t linear, const std::string& s) {
  // The span counts the NUL too, so a string that does not fit throws before a byte changes.
  auto dst = span(linear, uint32_t(s.size()) + 1);
  std::memcpy(dst.data(), s.data(), s.size());
  dst[s.size()] = 0;
}

}  // namespace pc
