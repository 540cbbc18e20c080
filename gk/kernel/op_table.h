// SPDX-License-Identifier: MIT
#pragma once
// The operation table: every operation's handler, keyed by its number.

#include <array>
#include <cstddef>
#include <cstdint>

#include "gk/kernel/handlers.h"
#include "gk/ops.h"

namespace gk {

struct OpEntry {
  Op op;
  Handler handler;
  bool uses_screen;  // reads or draws dots: the cursor steps aside meanwhile
  bool wide;         // the result is 32 bits, in DX:AX
  Reach reach;       // null: the operation may reach any dot
};

// Every operation number below OP_LIMIT leads straight to its entry (null
// for an unknown number).
inline constexpr size_t OP_LIMIT = 0x200;
extern const std::array<const OpEntry*, OP_LIMIT> OPS_BY_NUMBER;

// The entry of operation `op`, or null for an unknown number.
inline const OpEntry* find_op(uint16_t op) { return op < OP_LIMIT ? OPS_BY_NUMBER[op] : nullptr; }

}  // namespace gk
