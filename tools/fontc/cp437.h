// SPDX-License-Identifier: MIT
#pragma once
// The PC's character set, for choosing glyphs out of Unicode-encoded fonts.

#include <array>

namespace fontc {

extern const std::array<char32_t, 256> CP437_TO_UNICODE;

}  // namespace fontc
