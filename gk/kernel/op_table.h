// SPDX-License-Identifier: MIT
#pragma once
// The operation table: every operation's handler, keyed by its number.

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

// The entry of operation `op`, or null for an unknown number.
const OpEntry* find_op(uint16_t op);

}  // namespace gk
