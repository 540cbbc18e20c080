// SPDX-License-Identifier: MIT
#pragma once
// Thirty-two bytes as one value, for the passes built twice (for AVX2 and
// without it, chosen at run time): one instruction per operation where
// the processor has 32-byte vectors, two of sixteen bytes elsewhere.
//
// The helpers pass 32-byte vectors by value. They are always inlined into
// the loops, even unoptimised: the AVX2 build of a loop and a helper built
// without AVX would disagree on how such a value is passed (which g++ and
// clang warn of, so a file including this one has the warning off).

#include <cstdint>
#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace gk {

using Bytes32 = uint8_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Bytes32 load32(const uint8_t* p) {
  Bytes32 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

[[gnu::always_inline]] inline void store32(uint8_t* p, Bytes32 v) { std::memcpy(p, &v, sizeof v); }

// A write mode on 32 bytes: source s onto destination d, as the kernel's
// byte-wide operation does it.
template <int MODE>
[[gnu::always_inline]] inline Bytes32 apply_mode32(Bytes32 s, Bytes32 d) {
  if constexpr ((MODE & 4) != 0) s = ~s;
  if constexpr ((MODE & 3) == 0) return s;
  if constexpr ((MODE & 3) == 1) return d | s;
  if constexpr ((MODE & 3) == 2) return d ^ s;
  return d & ~s;
}

}  // namespace gk
