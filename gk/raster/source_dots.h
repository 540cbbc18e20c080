// SPDX-License-Identifier: MIT
#pragma once
// A run of a source row's dots read eight to a byte from any dot on, as the
// scaled copies take them before spreading them out.

#include <cstddef>
#include <cstdint>
#include <span>

namespace gk {

// n bytes of dots starting `shift` (0..7) dots into `from`: each byte
// joins two neighbouring bytes of `from`, n + 1 of which are read. `out`
// and `from` do not meet.
void join_shifted(const uint8_t* from, int shift, uint8_t* out, size_t n);

// `count` bytes of the dots of `line` (a row of `width` dots) from dot
// `first` on, the first in bit 7; dots outside 0..width-1 read as 0.
void read_source_dots(std::span<const uint8_t> line, int width, int first, uint8_t* out,
                      size_t count);

// The same bytes, read in place when they are the row's own bytes (from a
// byte boundary, all inside the row), else into `scratch`.
const uint8_t* source_dots(std::span<const uint8_t> line, int width, int first, uint8_t* scratch,
                           size_t count);

}  // namespace gk
