// SPDX-License-Identifier: MIT
#pragma once
// Sixteen bytes as one value, for row work the compiler then does with one
// vector instruction per operation (plain element-wise operators; g++ and
// clang lower them to whatever the target has).

#include <cstdint>
#include <cstring>

namespace gk {

using Bytes16 = uint8_t __attribute__((vector_size(16)));

inline Bytes16 load16(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void store16(uint8_t* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }

}  // namespace gk
