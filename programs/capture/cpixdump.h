// SPDX-License-Identifier: MIT
#pragma once
// cpixdump: the resident screen-capture program. Without arguments it
// installs itself and stays resident; with "-r" it removes its resident
// copy.
//
// Exit codes: 0 (a copy found and left, a copy removed, nothing to
// remove), 100 (no memory for a private stack), 105 (a copy found that
// cannot be removed), 106 (bad command line), 107 (DOS refused to keep the
// program resident).

namespace pc::dos {
class Process;
}

namespace capture {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_NO_STACK = 100;
inline constexpr int EXIT_CANNOT_REMOVE = 105;
inline constexpr int EXIT_USAGE = 106;
inline constexpr int EXIT_STILL_HERE = 107;

int cpixdump_main(pc::dos::Process& process);

}  // namespace capture
