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

}  // namespace gk
